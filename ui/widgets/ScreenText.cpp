#include "ui/widgets/ScreenText.h"

#include <QStringList>
#include <algorithm>

namespace hexmonger {

QString ScreenSized(const QString& text, int columns, int lines) {
    QStringList out;
    qsizetype at = 0;
    bool cut = false;
    while (at <= text.size()) {
        if (out.size() == lines) {
            cut = at < text.size();
            break;
        }
        // Looks no further than a line can reach: the text may be megabytes long.
        const qsizetype reach = std::min<qsizetype>(text.size(), at + columns + 1);
        qsizetype lineEnd = at;
        while (lineEnd < reach && text.at(lineEnd) != QLatin1Char('\n')) {
            ++lineEnd;
        }
        if (lineEnd - at <= columns) {
            out << text.mid(at, lineEnd - at);
            at = lineEnd + 1;
            continue;
        }
        // Too long: break at the last space that fits, or inside the word.
        qsizetype end = at + columns;
        const qsizetype space = text.lastIndexOf(QLatin1Char(' '), end);
        qsizetype next = end;
        if (space > at) {
            end = space;
            next = space + 1;
        } else if (text.at(end - 1).isHighSurrogate()) {
            --end;  // a character of two units stays whole
            --next;
        }
        out << text.mid(at, end - at);
        at = next;
    }
    QString sized = out.join(QLatin1Char('\n'));
    if (cut) {
        sized += QStringLiteral("…");
    }
    return sized;
}

}  // namespace hexmonger
