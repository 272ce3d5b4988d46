#include "secrets/SecretDescriptions.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextOption>

#include "ui/widgets/Twips.h"

namespace hexmonger {

namespace {

// What the window shows of one extra.
struct ExtraTexts {
    const char* caption;
    const char* maskedCaption;  // keeps the word lengths of the caption
    const char* description;
};

constexpr ExtraTexts kThankYouMode{
    "Thank You Mode", "????? ??? ????",
    "Awarded for using this program! You just had to copy 5 things to the clipboard in one "
    "sitting. This simply scrolls a list of people and their contributions to the program."};

constexpr ExtraTexts kHackerMusic{
    "Hacker Music", "?????? ?????",
    "Editing the INI, huh? You little sneak. Since you're such a h4x0r, I'm giving you this. I "
    "thought the techno music would be prefered by megalomaniacal hackers like yourself."};

constexpr char kIntroduction[] =
    "Yay for you! You found some of my Easter Eggs! Here's what you have so far.";

// A description wraps at spaces, and a run of "?" with none in it wraps
// wherever the line is full, so the masked text fills the frame as the real
// one would.
class DescriptionLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        QTextOption wrapping(alignment());
        wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        painter.drawText(QRectF(contentsRect()), text(), wrapping);
    }
};

// Automation finds a control by its design name and reads its visible caption
// as its accessible name.
void Name(QWidget* widget, const char* designName) {
    widget->setObjectName(designName);
}

void SetCaption(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleName(text);
}

void SetCaption(QGroupBox* frame, const QString& text) {
    frame->setTitle(text);
    frame->setAccessibleName(text);
}

template <class Label = QLabel>
QLabel* MakeLabel(QWidget* parent, const char* designName, const QRect& place, const char* text) {
    auto* label = new Label(parent);
    Name(label, designName);
    label->setGeometry(place);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetCaption(label, QString::fromUtf8(text));
    return label;
}

QGroupBox* MakeFrame(QWidget* parent, const char* designName, const QRect& place,
                     const char* caption) {
    auto* frame = new QGroupBox(parent);
    Name(frame, designName);
    frame->setGeometry(place);
    SetCaption(frame, QString::fromUtf8(caption));
    return frame;
}

void ShowExtra(QGroupBox* frame, QLabel* label, const ExtraTexts& texts, bool found) {
    if (found) {
        SetCaption(frame, QString::fromUtf8(texts.caption));
        SetCaption(label, QString::fromUtf8(texts.description));
    } else {
        SetCaption(frame, QString::fromUtf8(texts.maskedCaption));
        SetCaption(label, QString(label->text().size(), QLatin1Char('?')));
    }
}

}  // namespace

Secretz::Secretz(QWidget* parent) : DesignDialog(parent) {
    setObjectName(QStringLiteral("Secretz"));
    setWindowTitle(QStringLiteral("Secret Descriptions"));
    // Fixed single border: a close box, no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    SetClientSizeTwips(3750, 4155, true);
    // The design's texts fill their places in a small face: each description
    // takes four lines of its 3255 x 855 twips. Pixels keep the text in step
    // with the places, which are pixels too.
    QFont small = font();
    small.setPixelSize(9);
    setFont(small);

    m_label1 = MakeLabel(this, "Label1", TwipsRect(120, 0, 3495, 855), kIntroduction);
    m_label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont bold = m_label1->font();
    bold.setBold(true);
    m_label1->setFont(bold);

    m_frame1 = MakeFrame(this, "Frame1", TwipsRect(120, 960, 3495, 1215), kThankYouMode.caption);
    m_label2 = MakeLabel<DescriptionLabel>(m_frame1, "Label2", TwipsRect(120, 240, 3255, 855),
                                           kThankYouMode.description);
    m_frame2 = MakeFrame(this, "Frame2", TwipsRect(120, 2160, 3495, 1215), kHackerMusic.caption);
    m_label3 = MakeLabel<DescriptionLabel>(m_frame2, "Label3", TwipsRect(120, 240, 3255, 855),
                                           kHackerMusic.description);

    m_command1 = new QPushButton(QStringLiteral("Kay-o, Boing!"), this);
    Name(m_command1, "Command1");
    m_command1->setAccessibleName(m_command1->text());
    m_command1->setGeometry(TwipsRect(1080, 3600, 1695, 495));
    m_command1->setDefault(true);

    connect(m_command1, &QPushButton::clicked, this, &Secretz::Command1_Click);
}

void Secretz::Describe(bool thankYouModeFound, bool hackerMusicFound) {
    ShowExtra(m_frame1, m_label2, kThankYouMode, thankYouModeFound);
    ShowExtra(m_frame2, m_label3, kHackerMusic, hackerMusicFound);
}

void Secretz::Command1_Click() {
    Confirm();
}

}  // namespace hexmonger
