#pragma once

// The program's first window: a picture with an animated sprite in each
// corner. Two seconds after start it hides itself and has the main window
// shown; it is never closed, and its timers run on unseen.

#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QTimer;

namespace hexmonger {

class SplashForm : public QWidget {
    Q_OBJECT
public:
    /**
     * Builds the splash screen, centred and ready to show, with both timers
     * running. `showMainWindow` is called once, at the second tick of Timer1,
     * right after the splash screen has hidden itself.
     */
    explicit SplashForm(std::function<void()> showMainWindow);

    /** Timer1, every 1000 ms: counts the tick; at the second one hides and shows the main window.
     */
    void Timer1_Timer();
    /** Timer2, every 250 ms: swaps the shown sprite of each corner. */
    void Timer2_Timer();

    /** How many times Timer1 has ticked. */
    int TickCount() const { return m_ticks; }
    /** Image1 to Image8 by their number (1 to 8); nullptr for any other number. */
    QLabel* Image(int number) const;
    /** Whether the first image of a corner's pair shows (corner 0 top left .. 3 bottom right). */
    bool ShowsFirstOfPair(int corner) const;
    QTimer* Timer1() const { return m_timer1; }
    QTimer* Timer2() const { return m_timer2; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::function<void()> m_showMainWindow;
    std::array<QLabel*, 8> m_images{};
    QTimer* m_timer1 = nullptr;
    QTimer* m_timer2 = nullptr;
    QPixmap m_background;
    int m_ticks = 0;
};

}  // namespace hexmonger
