#pragma once

// Building blocks of the parameter dialogs. Every dialog is laid out as
// designed: controls at fixed places in twips, no layouts, each control named
// as in the design and given its caption as its accessible name.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <cstdint>
#include <string_view>

class QImage;
class QLabel;
class QPushButton;
class QWidget;

namespace hexmonger {

class DesignDialog;
class TextBox;

/** Text of the core's tables for Qt. */
QString FromView(std::string_view text);

/**
 * A design colour: a window-system value 0x00BBGGRR, or one of the system
 * colours 0x80000007 (window frame) and 0x80000008 (window text), taken from
 * the application's palette. Other system colours give the window colour.
 */
QColor DesignColor(std::uint32_t value);

/** Gives one control (a label, a button) a background of its own. */
void SetControlBackground(QWidget& control, const QColor& color);

/**
 * Stand-ins for the design's fonts, which are not installed here: a family
 * that is (DejaVu), a point size and weight. A missing family falls back to
 * the toolkit's default; nothing fails.
 */
struct DesignFont {
    std::string_view family;
    qreal points;
    bool bold;
    bool italic;
};
inline constexpr DesignFont kDialogFont{"DejaVu Sans Condensed", 8.0, false, false};
inline constexpr DesignFont kSystemBold{"DejaVu Sans", 9.75, true, false};
void SetDesignFont(QWidget& widget, const DesignFont& font);

/** Makes a label's font smaller, as far as needed, for its whole text to fit its box. */
void FitLabelFont(QLabel& label);
/** Gives a label its design font, made to fit. */
void SetLabelFont(QLabel& label, const DesignFont& font);

/** Gives a control the standard colours instead of those of the window it stands on. */
void KeepStandardColors(QWidget& control);

enum class Border {
    Sizable,      // a border the user can drag, with minimise and maximise buttons
    FixedSingle,  // a fixed border with the close button only
};

/**
 * Gives a dialog its design name, caption, border, client area (twips),
 * background and the dialogs' common font.
 */
void SetUpWindow(DesignDialog& dialog, const char* name, const QString& caption, Border border,
                 int clientWidthTwips, int clientHeightTwips, const QColor& background);

/**
 * A word-wrapped label at its design place; left and top aligned unless given
 * otherwise; its font made to fit.
 */
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& place,
                 Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);

/** A command button at its design place; an '&' in the caption marks its access key. */
QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption,
                       const QRect& place);

/** A button that shows a picture, centred, instead of a caption. */
QPushButton* AddPictureButton(QWidget* parent, const char* name, const QString& accessibleName,
                              const QImage& picture, const QRect& place);

/** A single-line text box at its design place; a limit of 0 means none. */
TextBox* AddTextBox(QWidget* parent, const char* name, const QString& text, const QRect& place,
                    int typingLimit, bool centred = true);

}  // namespace hexmonger
