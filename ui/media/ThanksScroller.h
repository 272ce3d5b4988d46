#pragma once

// Thank You Mode: a one-line strip below the category pages through which
// the credits run, one character every 20 ms, while the mode is on. The main
// window owns the menu item and its check mark; this class owns the strip,
// its timer, the text, and what switching does.

#include <QObject>
#include <QString>
#include <array>
#include <functional>

class QPlainTextEdit;
class QTimer;
class QWidget;

namespace hexmonger {

class ThanksScroller : public QObject {
    Q_OBJECT
public:
    /** Client height of the main window in twips with the mode off, and on. */
    static constexpr int kClientHeightOff = 4740;
    static constexpr int kClientHeightOn = 4740 + 450;

    /**
     * Creates the strip Text1 on `stripParent` (the main window's central
     * widget) holding the initial credits text, and the stopped Timer2.
     * `setClientHeight` is called with the main window's new client height in
     * twips whenever the mode switches.
     */
    ThanksScroller(QWidget* stripParent,
                   std::function<void(int clientHeightTwips)> setClientHeight);

    /**
     * The "&Thank You Mode" item was chosen; `checkedNow` is its check mark
     * before the click. Switching on enlarges the window and starts the
     * scroll from wherever the text stands; switching off stops it, shrinks
     * the window and puts the whole restore text back. Returns the new check mark.
     */
    bool Thanks_Click(bool checkedNow);

    /** Timer2, every 20 ms: deletes the first character of the text; an empty text stays empty.
     */
    void Timer2_Timer();

    /**
     * The strip's whole text as it stands, line breaks as "\n". While the
     * mode is on the strip itself holds only what can show of it: the start
     * of the first line, up to a little past the strip's right edge.
     */
    const QString& Text() const { return m_text; }

    QPlainTextEdit* Text1() const { return m_text1; }
    QTimer* Timer2() const { return m_timer2; }

private:
    void SetText(const QString& text);
    void ShowVisibleStart();
    // Takes characters of the first line beyond those shown, enough to run
    // well past the strip's right edge, and counts them as shown.
    QString MoreOfTheLine();
    qreal Advance(QChar c) const;

    QPlainTextEdit* m_text1;
    QTimer* m_timer2;
    std::function<void(int)> m_setClientHeight;
    QString m_text;
    // While scrolling the strip holds part of the first line: how many
    // characters, the sum of their advances, and the sum they must keep for
    // the strip to show no end.
    bool m_showsPart = false;
    qsizetype m_shownLength = 0;
    qreal m_shownWidth = 0;
    qreal m_neededWidth = 0;
    std::array<qreal, 256> m_advances{};  // of the Latin-1 characters, in the strip's font
};

}  // namespace hexmonger
