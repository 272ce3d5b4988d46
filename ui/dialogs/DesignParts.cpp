#include "ui/dialogs/DesignParts.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "ui/widgets/CaptionButton.h"
#include "ui/widgets/DesignDialog.h"
#include "ui/widgets/TextBox.h"
#include "ui/widgets/TextFit.h"

namespace hexmonger {

namespace {

constexpr std::uint32_t kSystemColorFlag = 0x80000000u;

struct SystemColor {
    std::uint32_t index;
    QPalette::ColorRole role;
};

// The window-system colours the dialogs use, mapped to the palette roles that
// hold them here. The toolkit has no role for window frames; in the standard
// scheme they are black like the window text.
constexpr SystemColor kSystemColors[] = {
    {7, QPalette::WindowText},  // window frame
    {8, QPalette::WindowText},  // window text
};

/** A button that shows its picture centred on the whole face, without the style's padding. */
class PictureButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.icon = QIcon();
        option.text.clear();
        painter.drawControl(QStyle::CE_PushButton, option);
        const QPixmap picture = icon().pixmap(iconSize());
        QRect place(QPoint(0, 0), iconSize());
        place.moveCenter(rect().center());
        if (isDown()) {
            place.translate(1, 1);
        }
        painter.drawPixmap(place.topLeft(), picture);
    }
};

/** A caption as it reads: without the '&' that marks the access key. */
QString WithoutAccessKey(const QString& caption) {
    QString text = caption;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            text.remove(i, 1);  // "&&" stands for one '&', which is kept
        }
    }
    return text;
}

}  // namespace

QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor DesignColor(std::uint32_t value) {
    if ((value & kSystemColorFlag) != 0) {
        const QPalette palette = QApplication::palette();
        for (const SystemColor& system : kSystemColors) {
            if ((value & ~kSystemColorFlag) == system.index) {
                return palette.color(system.role);
            }
        }
        return palette.color(QPalette::Window);
    }
    return QColor(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                  static_cast<int>((value >> 16) & 0xFFu));
}

void SetControlBackground(QWidget& control, const QColor& color) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Button, color);
    control.setPalette(palette);
    control.setAutoFillBackground(true);
}

void SetDesignFont(QWidget& widget, const DesignFont& design) {
    QFont font(FromView(design.family));
    font.setPointSizeF(design.points);
    font.setBold(design.bold);
    font.setItalic(design.italic);
    widget.setFont(font);
}

void FitLabelFont(QLabel& label) {
    const int flags = static_cast<int>(label.alignment()) | Qt::TextWordWrap;
    label.setFont(FontToFit(label.font(), label.contentsRect(), flags, label.text()));
}

void SetLabelFont(QLabel& label, const DesignFont& font) {
    SetDesignFont(label, font);
    FitLabelFont(label);
}

void KeepStandardColors(QWidget& control) {
    const QPalette standard = QApplication::palette();
    QPalette palette;
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            palette.setColor(g, r, standard.color(g, r));  // set, so not taken from the window
        }
    }
    control.setPalette(palette);
}

void SetUpWindow(DesignDialog& dialog, const char* name, const QString& caption, Border border,
                 int clientWidthTwips, int clientHeightTwips, const QColor& background) {
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(caption);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (border == Border::Sizable) {
        flags |= Qt::WindowMinMaxButtonsHint;
    }
    dialog.setWindowFlags(flags);
    dialog.SetClientSizeTwips(clientWidthTwips, clientHeightTwips, border == Border::FixedSingle);
    dialog.SetBackground(background);
    SetDesignFont(dialog, kDialogFont);
}

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& place,
                 Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleName(text);
    label->setGeometry(place);
    label->setWordWrap(true);
    label->setAlignment(alignment);
    // Labels show their text as it stands: "&" is no access key on them.
    label->setTextFormat(Qt::PlainText);
    FitLabelFont(*label);
    return label;
}

QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption,
                       const QRect& place) {
    // Captions wrap inside the button as on the design's narrow buttons; the
    // wrapping button draws its caption as it stands, so a caption with an
    // access key (a short one) goes to the toolkit's own button, which
    // underlines the key.
    QPushButton* button = caption.contains(u'&') ? new QPushButton(caption, parent)
                                                 : new CaptionButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(WithoutAccessKey(caption));
    button->setGeometry(place);
    // Enter presses only a window's default button, never the one that has focus.
    button->setAutoDefault(false);
    return button;
}

QPushButton* AddPictureButton(QWidget* parent, const char* name, const QString& accessibleName,
                              const QImage& picture, const QRect& place) {
    auto* button = new PictureButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(accessibleName);
    button->setGeometry(place);
    button->setAutoDefault(false);
    button->setIcon(QIcon(QPixmap::fromImage(picture)));
    button->setIconSize(picture.size());
    return button;
}

TextBox* AddTextBox(QWidget* parent, const char* name, const QString& text, const QRect& place,
                    int typingLimit, bool centred) {
    auto* box = new TextBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    box->SetTypingLimit(typingLimit);
    box->setText(text);
    if (centred) {
        box->setAlignment(Qt::AlignCenter);
    }
    return box;
}

}  // namespace hexmonger
