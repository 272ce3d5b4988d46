#pragma once

// The Secret Descriptions window (`Secretz`): describes each extra the user
// has found and masks the other with question marks. "Kay-o, Boing!" hides it,
// keeping its texts for the next show; the close box discards it, so the next
// show creates it afresh. Open it with OpenShared (ui/widgets/DesignDialog.h).

#include "ui/widgets/DesignDialog.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace hexmonger {

/** Shown before the window whenever both extras have been found (it has no full stop). */
inline constexpr char kBothSecretsFoundMessage[] =
    "Well, you've found both the easter eggs in this version. There will be more in the next "
    "version. Count on it! Save that INI file! It's recording all kinds of stuff";

class Secretz : public DesignDialog {
    Q_OBJECT
public:
    explicit Secretz(QWidget* parent);

    /**
     * Sets the two frame captions and descriptions before a show: the real
     * ones for each extra found, and for the other a masked caption over a run
     * of "?" as long as the description label's current caption.
     */
    void Describe(bool thankYouModeFound, bool hackerMusicFound);

private:
    void Command1_Click();

    QLabel* m_label1;
    QGroupBox* m_frame1;
    QLabel* m_label2;
    QGroupBox* m_frame2;
    QLabel* m_label3;
    QPushButton* m_command1;
};

}  // namespace hexmonger
