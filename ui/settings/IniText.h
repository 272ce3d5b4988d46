#pragma once

// The text of a settings file: INI as Qt's QSettings writes and reads it, so
// that files kept by every earlier version read as they always did and the
// files written here read the same in those versions.
//
// The text is held as its lines, and a change replaces, adds or removes only
// the lines of the keys it changes: comments, blank lines and keys this
// version does not know stay as they were.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace hexmonger::settings {

class IniText {
public:
    /**
     * The lines of `bytes`, or nothing when they are not a settings file:
     * not UTF-8, a control character other than tab and line ends (a NUL
     * among them), a section header without its "]", an end of the file
     * inside a quote or an escape (a "\\" last, or before the last line end),
     * or a line that is none of a section header, a "key=value" entry, a
     * comment (";" or "#") or blank. QSettings never writes any of these, and
     * random bytes or a text that is not settings always hold one.
     */
    static std::optional<IniText> Parse(const QByteArray& bytes);

    /** The value of `key` ("section/name") as written in the file; nothing when absent. */
    std::optional<QByteArray> Value(const QString& key) const;
    /** Sets `key` to `value`, written as the file writes values (see Encode). */
    void Set(const QString& key, const QByteArray& value);
    /** Takes every line of `key` out. */
    void Remove(const QString& key);

    QByteArray Bytes() const;

private:
    struct Line {
        QByteArray text;  // as in the file, with its line end
        QString section;  // the section it stands in ("" before the first header)
        QString key;      // the entry's whole key ("section/name"); empty unless an entry
        qsizetype valueAt = 0;
        qsizetype valueEnd = 0;
    };
    std::vector<Line> m_lines;
};

/** `value` (a bool, a string or bytes) written as QSettings writes it in an INI file. */
QByteArray Encode(const QVariant& value);

/**
 * A value as written in the file, read as QSettings reads it: a string,
 * bytes ("@ByteArray(...)"), or nothing for what is neither (a list, an
 * invalid or a serialized value).
 */
QVariant Decode(const QByteArray& value);

}  // namespace hexmonger::settings
