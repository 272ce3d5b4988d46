#pragma once

// The About box: title, introduction, Monty's portrait and four dancing
// Montys whose poses are drawn at random. It is hidden, never closed, so it
// keeps dancing unseen between showings.

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QTimer;

namespace hexmonger {

class About : public QDialog {
    Q_OBJECT
public:
    /** Builds the box and runs Form_Load; Timer1 runs from here on. */
    explicit About(QWidget* parent = nullptr);

    /** Seeds the random generator from the clock, the first time in a run only. */
    void Form_Load();
    /** Timer1, every 650 ms: gives Image5, Image2, Image3 and Image4 a random dance frame each. */
    void Timer1_Timer();
    /** Hides the box, which ends its modal display; it is kept for the next showing. */
    void Command1_Click();

    /** Escape and requests to close leave the box up: it has no close box, only its button. */
    void reject() override;

    /** How many times the random generator has been seeded in this run. */
    static int SeedCount();

    /** The dance frame R(index), index 0 to 3. */
    QLabel* Frame(int index) const { return m_frames.at(static_cast<std::size_t>(index)); }
    /** The dancers in the order Timer1 serves them: Image5, Image2, Image3, Image4. */
    const std::array<QLabel*, 4>& Dancers() const { return m_dancers; }
    QPushButton* Command1() const { return m_command1; }
    QTimer* Timer1() const { return m_timer1; }

private:
    void CreateTexts();
    void CreatePictures();

    std::array<QLabel*, 4> m_frames{};
    std::array<QLabel*, 4> m_dancers{};
    QPushButton* m_command1 = nullptr;
    QTimer* m_timer1 = nullptr;
};

}  // namespace hexmonger
