/*
 * Builds the "TxtFrm" dialog: prompt and hint labels on the kPeriwinkle colour, a horizontal rule,
 * a single text box and a default button. Layout is given in twips. Form_Load empties the box when
 * the dialog is created. Confirming stores the box's text unchanged under "Comman16" and then
 * confirms the dialog.
 */
#include "ui/dialogs/TextDialog.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "ui/dialogs/CodeTags.h"
#include "ui/dialogs/DesignParts.h"
#include "ui/widgets/TextBox.h"
#include "ui/widgets/Twips.h"

namespace hexmonger {

namespace {

constexpr std::uint32_t kPeriwinkle = 0x00FF8080;
constexpr int kNoLimit = 0;
// Stand-ins for KidTYPEPaint and Franklin Gothic Demi, and a small font that
// fits the low button.
constexpr DesignFont kPromptFont{"DejaVu Sans", 11.25, true, true};
constexpr DesignFont kHintFont{"DejaVu Sans Condensed", 11.25, true, false};
constexpr DesignFont kButtonFont{"DejaVu Sans", 7.5, false, false};

}  // namespace

TextDialog::TextDialog(CodeTags& tags, QWidget* parent) : DesignDialog(parent), m_tags(tags) {
    const QColor periwinkle = DesignColor(kPeriwinkle);
    // The client area is 5385 × 2745 twips; every control below is placed in the same units.
    SetUpWindow(*this, "TxtFrm", QStringLiteral("Text"), Border::Sizable, 5385, 2745, periwinkle);

    QLabel* prompt = AddLabel(this, "Label1", QStringLiteral("Enter text boing!"),
                              TwipsRect(1080, 0, 3135, 495));
    SetControlBackground(*prompt, periwinkle);
    SetLabelFont(*prompt, kPromptFont);
    // "@" stands for the game's dot; the hint is for the user, the text is not changed.
    QLabel* hint =
        AddLabel(this, "Label2", QStringLiteral("@ = Dot Thing"), TwipsRect(120, 1800, 1575, 375));
    SetControlBackground(*hint, periwinkle);
    SetLabelFont(*hint, kHintFont);

    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    // The height is given directly as 1, not through Px, so that it matches the one-pixel line
    // width.
    line->setGeometry(0, Px(1680), Px(5520), 1);

    m_text1 = AddTextBox(this, "Text1", QString(), TwipsRect(240, 480, 4935, 735), kNoLimit, false);
    prompt->setBuddy(m_text1);  // names the box for screen readers

    QPushButton* confirm = AddButton(this, "Command1", QStringLiteral("Kay-O on Me Ding Zoom!"),
                                     TwipsRect(1200, 1320, 3015, 255));
    SetDesignFont(*confirm, kButtonFont);
    // Default, so Enter in the text box confirms.
    confirm->setDefault(true);
    connect(confirm, &QPushButton::clicked, this, &TextDialog::Command1_Click);

    Form_Load();
}

void TextDialog::Form_Load() {
    // The same emptying that runs before each showing, so a new dialog and a reused one both start
    // blank.
    EmptyText();
}

void TextDialog::EmptyText() {
    m_text1->clear();
}

void TextDialog::Command1_Click() {
    // Stored as toStdString gives it: nothing is trimmed, and '@' is not replaced.
    m_tags.Set("Comman16", m_text1->text().toStdString());
    Confirm();
}

}  // namespace hexmonger
