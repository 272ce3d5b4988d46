#include "ui/settings/IniText.h"

#include <QStringList>
#include <algorithm>

#include "core/codetext/ByteText.h"

namespace hexmonger::settings {

namespace {

// The escapes of a value: "\n" for a line feed and so on. QSettings writes
// the first nine and reads them all.
struct Escape {
    char letter;
    char16_t character;
};
constexpr Escape kEscapes[] = {{'a', '\a'},  {'b', '\b'}, {'f', '\f'},  {'n', '\n'},
                               {'r', '\r'},  {'t', '\t'}, {'v', '\v'},  {'"', '"'},
                               {'\\', '\\'}, {'?', '?'},  {'\'', '\''}};

const Escape* EscapeOf(char16_t character) {
    for (const Escape& escape : kEscapes) {
        if (escape.character == character) {
            return &escape;
        }
    }
    return nullptr;
}

const Escape* EscapeFor(char letter) {
    for (const Escape& escape : kEscapes) {
        if (escape.letter == letter) {
            return &escape;
        }
    }
    return nullptr;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsHexDigit(char16_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    return (c | 0x20) - 'a' + 10;
}

/** True when `bytes` are UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF). */
bool IsUtf8(const char* bytes, qsizetype size) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = b[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        char32_t point = 0;
        char32_t least = 0;
        if ((lead & 0xE0) == 0xC0) {
            more = 1, point = lead & 0x1F, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            more = 2, point = lead & 0x0F, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            more = 3, point = lead & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (size - i <= more) {
            return false;
        }
        for (int k = 1; k <= more; ++k) {
            if ((b[i + k] & 0xC0) != 0x80) {
                return false;
            }
            point = (point << 6) | (b[i + k] & 0x3F);
        }
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return false;
        }
        i += more + 1;
    }
    return true;
}

/** Tab and line ends are the only control characters a settings file holds. */
bool HoldsControlCharacters(const QByteArray& bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 && u != '\t' && u != '\n' && u != '\r';
    });
}

// Keys and section names: "/" is written "\", letters, digits and "_-." as
// they are, any other character as %XX or %UXXXX.
QByteArray EscapeName(const QString& name) {
    QByteArray out;
    for (const QChar qc : name) {
        const char16_t c = qc.unicode();
        if (c == '/') {
            out += '\\';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '_' || c == '-' || c == '.') {
            out += static_cast<char>(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += QByteArray::number(c, 16).rightJustified(2, '0').toUpper();
        } else {
            out += "%U";
            out += QByteArray::number(c, 16).rightJustified(4, '0').toUpper();
        }
    }
    return out;
}

QString UnescapeName(QByteArrayView bytes) {
    QString out;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c == '\\') {
            out += QLatin1Char('/');
            ++i;
            continue;
        }
        if (c == '%' && i + 1 < bytes.size()) {
            const bool wide = bytes[i + 1] == 'U';
            const qsizetype digitsAt = i + (wide ? 2 : 1);
            const qsizetype digits = wide ? 4 : 2;
            if (digitsAt + digits <= bytes.size()) {
                bool ok = false;
                const uint code = bytes.sliced(digitsAt, digits).toByteArray().toUInt(&ok, 16);
                if (ok) {
                    out += QChar(static_cast<char16_t>(code));
                    i = digitsAt + digits;
                    continue;
                }
            }
        }
        qsizetype run = i + 1;
        while (run < bytes.size() && bytes[run] != '\\' && bytes[run] != '%') {
            ++run;
        }
        out += QString::fromUtf8(bytes.sliced(i, run - i));
        i = run;
    }
    return out;
}

QString WholeKey(const QString& section, const QString& name) {
    return section.isEmpty() ? name : section + QLatin1Char('/') + name;
}

// Where a key stands: its section ("" for none) and its name in it.
std::pair<QString, QString> SplitKey(const QString& key) {
    const qsizetype slash = key.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) {
        return {QString(), key};
    }
    return {key.left(slash), key.mid(slash + 1)};
}

// A string's characters as QSettings escapes them: control characters as
// escapes, quotes and backslashes escaped, any other character as UTF-8 (or,
// for serialized bytes, as \x escapes); a hex digit after a numeric escape is
// escaped too, so that it is not read as part of it. Quoted when it holds
// ";", "," or "=", or begins or ends with a space. Written straight into the
// result, as a long text is written at every pause in typing.
QByteArray EscapeString(QStringView text, bool bytes) {
    // Written through a cursor into a buffer that grows as needed (no
    // character takes more than 6 bytes), then cut to its length.
    QByteArray out(text.size() + 16, Qt::Uninitialized);
    char* to = out.data();
    qsizetype used = 0;
    const auto room = [&](qsizetype more) {
        if (used + more > out.size()) {
            out.resize(std::max(out.size() * 2, used + more));
            to = out.data();
        }
    };
    const auto put = [&](std::initializer_list<char> chars) {
        for (const char c : chars) {
            to[used++] = c;
        }
    };
    const auto putHex = [&](char16_t c) {  // "\x" and lowercase digits, as QByteArray::number
        put({'\\', 'x'});
        for (int shift = 12; shift >= 0; shift -= 4) {
            if ((c >> shift) != 0 || shift == 0) {
                to[used++] = HexDigit(c >> shift, true);
            }
        }
    };
    const auto plain = [](char16_t c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; };
    bool needsQuotes = false;
    bool escapeNextIfDigit = false;
    const qsizetype size = text.size();
    const char16_t* chars = text.utf16();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = chars[i];
        if (plain(c) && !(escapeNextIfDigit && IsHexDigit(c))) {
            // A run of printable ASCII goes as it is, at once.
            qsizetype end = i;
            while (end < size && plain(chars[end])) {
                needsQuotes = needsQuotes || chars[end] == ';' || chars[end] == ',' ||
                              chars[end] == '=';
                ++end;
            }
            room(end - i);
            std::transform(chars + i, chars + end, to + used,
                           [](char16_t a) { return static_cast<char>(a); });
            used += end - i;
            escapeNextIfDigit = false;
            i = end - 1;
            continue;
        }
        room(6);
        if (escapeNextIfDigit && IsHexDigit(c)) {
            putHex(c);
            continue;
        }
        escapeNextIfDigit = false;
        if (const Escape* escape = EscapeOf(c)) {
            put({'\\', escape->letter});
            continue;
        }
        if (c == 0) {
            put({'\\', '0'});
            escapeNextIfDigit = true;
        } else if (c <= 0x1F || (c >= 0x7F && bytes)) {
            putHex(c);
            escapeNextIfDigit = true;
        } else if (c < 0x80) {
            to[used++] = static_cast<char>(c);
        } else if (c < 0x800) {
            put({static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))});
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(chars[i + 1])) {
            const char32_t p = QChar::surrogateToUcs4(c, chars[++i]);
            put({static_cast<char>(0xF0 | (p >> 18)), static_cast<char>(0x80 | ((p >> 12) & 0x3F)),
                 static_cast<char>(0x80 | ((p >> 6) & 0x3F)), static_cast<char>(0x80 | (p & 0x3F))});
        } else {
            // A surrogate without its other half is written as U+FFFD.
            const char16_t w = QChar::isSurrogate(c) ? char16_t(0xFFFD) : c;
            put({static_cast<char>(0xE0 | (w >> 12)), static_cast<char>(0x80 | ((w >> 6) & 0x3F)),
                 static_cast<char>(0x80 | (w & 0x3F))});
        }
    }
    out.truncate(used);
    if (needsQuotes || (!out.isEmpty() && (out.front() == ' ' || out.back() == ' '))) {
        out.prepend('"');
        out += '"';
    }
    return out;
}

// A value as QSettings reads it: escapes, quotes, blanks around it dropped
// unless quoted, and a "," outside quotes making it a list (given as nothing:
// no setting here is a list).
std::optional<QString> UnescapeString(QByteArrayView bytes) {
    QString out;
    out.reserve(bytes.size());
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    bool inQuotes = false;
    bool quoted = false;
    qsizetype keptUpTo = 0;  // trailing blanks before this length are the value's own
    while (i < size && IsBlank(bytes[i])) {
        ++i;
    }
    while (i < size) {
        const char c = bytes[i];
        if (c == '\\') {
            if (++i >= size) {
                break;
            }
            const char e = bytes[i++];
            if (const Escape* escape = EscapeFor(e)) {
                out += QChar(escape->character);
            } else if (e == 'x' || (e >= '0' && e <= '7')) {
                // A character by its number, in hex or octal digits, as many as follow.
                // A "\x" without digits stands for nothing.
                const int base = e == 'x' ? 16 : 8;
                int code = e == 'x' ? -1 : e - '0';
                while (i < size && (base == 16 ? IsHexDigit(static_cast<unsigned char>(bytes[i]))
                                               : bytes[i] >= '0' && bytes[i] <= '7')) {
                    code = std::max(code, 0) * base + HexValue(bytes[i++]);
                }
                if (code >= 0) {
                    out += QChar(static_cast<char16_t>(code & 0xFFFF));
                }
            } else if (e == '\n' || e == '\r') {
                // A line continued on the next: \n, \r, \r\n or \n\r.
                if (i < size && (bytes[i] == '\n' || bytes[i] == '\r') && bytes[i] != e) {
                    ++i;
                }
            }
            // Any other escaped character is left out.
            keptUpTo = out.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                keptUpTo = out.size();
                while (i < size && IsBlank(bytes[i])) {
                    ++i;
                }
            }
        } else if (c == ',' && !inQuotes) {
            return std::nullopt;
        } else {
            qsizetype run = i + 1;
            bool ascii = static_cast<unsigned char>(c) < 0x80;
            while (run < size && bytes[run] != '\\' && bytes[run] != '"' && bytes[run] != ',') {
                ascii = ascii && static_cast<unsigned char>(bytes[run]) < 0x80;
                ++run;
            }
            const QByteArrayView part = bytes.sliced(i, run - i);
            if (ascii) {
                out += QLatin1StringView(part.data(), part.size());
            } else {
                out += QString::fromUtf8(part);
            }
            i = run;
        }
    }
    if (!quoted) {
        while (out.size() > keptUpTo && (out.back() == QLatin1Char(' ') ||
                                          out.back() == QLatin1Char('\t'))) {
            out.chop(1);
        }
    }
    return out;
}

// The bounds of a value that stands between a prefix and ")".
std::optional<QStringView> Wrapped(const QString& text, QLatin1StringView prefix) {
    if (text.startsWith(prefix) && text.endsWith(QLatin1Char(')'))) {
        return QStringView(text).sliced(prefix.size(), text.size() - prefix.size() - 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<IniText> IniText::Parse(const QByteArray& bytes) {
    IniText ini;
    qsizetype pos = 0;
    const qsizetype size = bytes.size();
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        ini.m_lines.push_back({bytes.first(3), {}, {}, 0, 0});
        pos = 3;
    }
    if (HoldsControlCharacters(bytes) || !IsUtf8(bytes.constData() + pos, size - pos)) {
        return std::nullopt;
    }
    QString section;
    while (pos < size) {
        // A line ends at a line end outside quotes and not escaped; a ";"
        // outside quotes begins a comment, as QSettings reads them.
        const qsizetype lineAt = pos;
        qsizetype i = pos;
        while (i < size && IsBlank(bytes[i])) {
            ++i;
        }
        const qsizetype contentAt = i;
        qsizetype equalsAt = -1;
        qsizetype contentEnd = -1;
        bool inQuotes = false;
        const bool comment = i < size && (bytes[i] == ';' || bytes[i] == '#');
        while (i < size) {
            const char c = bytes[i];
            if ((c == '\n' || c == '\r') && !inQuotes) {
                break;
            }
            ++i;
            if (comment || contentEnd >= 0) {
                continue;
            }
            if (c == '\\') {
                // The escaped character, or the escaped line end (\r\n or \n\r
                // counting as one): the line goes on, so the file cannot end here.
                if (i == size) {
                    return std::nullopt;
                }
                const char e = bytes[i++];
                if (i < size && ((e == '\n' && bytes[i] == '\r') || (e == '\r' && bytes[i] == '\n'))) {
                    ++i;
                }
                if ((e == '\n' || e == '\r') && i == size) {
                    return std::nullopt;
                }
            } else if (c == '"') {
                inQuotes = !inQuotes;
            } else if (c == '=' && !inQuotes && equalsAt < 0) {
                equalsAt = i - 1;
            } else if (c == ';' && !inQuotes) {
                contentEnd = i - 1;
            }
        }
        if (inQuotes && i == size) {
            return std::nullopt;  // a quote never closed: the rest of the file would be its value
        }
        if (contentEnd < 0) {
            contentEnd = i;
        }
        // The line end: \r\n, \n or \r.
        if (i < size && bytes[i] == '\r') {
            ++i;
            if (i < size && bytes[i] == '\n') {
                ++i;
            }
        } else if (i < size && bytes[i] == '\n') {
            ++i;
        }
        pos = i;
        Line line{bytes.sliced(lineAt, pos - lineAt), section, {}, 0, 0};
        const QByteArrayView content(bytes.constData() + contentAt, contentEnd - contentAt);
        if (comment || content.trimmed().isEmpty()) {
            // nothing to read
        } else if (content.front() == '[') {
            const qsizetype close = content.indexOf(']');
            if (close < 0) {
                return std::nullopt;
            }
            section = UnescapeName(content.sliced(1, close - 1));
            if (section.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0) {
                section.clear();
            }
            line.section = section;
        } else if (equalsAt >= 0) {
            const QByteArrayView name =
                QByteArrayView(bytes.constData() + contentAt, equalsAt - contentAt).trimmed();
            if (name.isEmpty()) {
                return std::nullopt;
            }
            line.key = WholeKey(section, UnescapeName(name));
            line.valueAt = equalsAt + 1 - lineAt;
            line.valueEnd = contentEnd - lineAt;
        } else {
            return std::nullopt;
        }
        ini.m_lines.push_back(std::move(line));
    }
    return ini;
}

std::optional<QByteArray> IniText::Value(const QString& key) const {
    // A key written twice has the later value, as QSettings reads it.
    for (auto line = m_lines.rbegin(); line != m_lines.rend(); ++line) {
        if (line->key == key) {
            return line->text.sliced(line->valueAt, line->valueEnd - line->valueAt);
        }
    }
    return std::nullopt;
}

void IniText::Set(const QString& key, const QByteArray& value) {
    const auto [section, name] = SplitKey(key);
    const auto last = std::find_if(m_lines.rbegin(), m_lines.rend(),
                                   [&key](const Line& line) { return line.key == key; });
    if (last != m_lines.rend()) {
        // The entry keeps its line and its way of writing the key; others of
        // the same key go.
        Line line = *last;
        const QByteArray end = line.text.endsWith("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
        line.text = line.text.first(line.valueAt) + value + end;
        line.valueEnd = line.valueAt + value.size();
        const auto at = std::distance(m_lines.begin(), last.base()) - 1;
        m_lines[at] = std::move(line);
        for (auto i = at; i-- > 0;) {
            if (m_lines[i].key == key) {
                m_lines.erase(m_lines.begin() + i);
            }
        }
        return;
    }
    Line entry{EscapeName(name) + '=' + value + '\n', section, key, 0, 0};
    entry.valueAt = entry.text.size() - value.size() - 1;
    entry.valueEnd = entry.valueAt + value.size();
    // After the last line of its section, or in a section of its own at the end.
    const auto inSection = std::find_if(m_lines.rbegin(), m_lines.rend(),
                                        [&](const Line& line) { return line.section == section; });
    const auto at = inSection == m_lines.rend() ? m_lines.end() : inSection.base();
    if (at != m_lines.begin()) {
        QByteArray& before = std::prev(at)->text;
        if (!before.endsWith('\n') && !before.endsWith('\r')) {
            before += '\n';
        }
    }
    if (inSection != m_lines.rend()) {
        m_lines.insert(at, std::move(entry));
        return;
    }
    const bool blankBefore = !m_lines.empty() && !m_lines.back().text.trimmed().isEmpty();
    m_lines.push_back(
        {QByteArray(blankBefore ? "\n[" : "[") +
             EscapeName(section.isEmpty() ? QStringLiteral("General") : section) + "]\n",
         section, {}, 0, 0});
    m_lines.push_back(std::move(entry));
}

void IniText::Remove(const QString& key) {
    std::erase_if(m_lines, [&key](const Line& line) { return line.key == key; });
    // A section left with nothing but blank lines goes, header and all.
    const auto isHeader = [](const Line& line) {
        return line.key.isEmpty() && line.text.trimmed().startsWith('[');
    };
    const QString section = SplitKey(key).first;
    size_t at = 0;
    while (at < m_lines.size()) {
        size_t end = at + 1;
        while (end < m_lines.size() && !isHeader(m_lines[end]) &&
               m_lines[end].text.trimmed().isEmpty()) {
            ++end;
        }
        if (isHeader(m_lines[at]) && m_lines[at].section == section &&
            (end == m_lines.size() || isHeader(m_lines[end]))) {
            m_lines.erase(m_lines.begin() + at, m_lines.begin() + end);
        } else {
            ++at;
        }
    }
}

QByteArray IniText::Bytes() const {
    QByteArray out;
    qsizetype size = 0;
    for (const Line& line : m_lines) {
        size += line.text.size();
    }
    out.reserve(size);
    for (const Line& line : m_lines) {
        out += line.text;
    }
    return out;
}

QByteArray Encode(const QVariant& value) {
    switch (value.metaType().id()) {
        case QMetaType::Bool:
            return value.toBool() ? QByteArray("true") : QByteArray("false");
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            return EscapeString(QLatin1String("@ByteArray(") + QString::fromLatin1(bytes) +
                                    QLatin1Char(')'),
                                true);
        }
        default: {
            QString text = value.toString();
            if (text.contains(QChar(0))) {
                text = QLatin1String("@String(") + text + QLatin1Char(')');
            } else if (text.startsWith(QLatin1Char('@'))) {
                text.prepend(QLatin1Char('@'));
            }
            return EscapeString(text, false);
        }
    }
}

QVariant Decode(const QByteArray& value) {
    const std::optional<QString> text = UnescapeString(value);
    if (!text) {
        return {};
    }
    if (!text->startsWith(QLatin1Char('@'))) {
        return *text;
    }
    if (const auto bytes = Wrapped(*text, QLatin1String("@ByteArray("))) {
        return bytes->toLatin1();
    }
    if (const auto string = Wrapped(*text, QLatin1String("@String("))) {
        return string->toString();
    }
    if (text->startsWith(QLatin1String("@@"))) {
        return text->mid(1);
    }
    // "@Invalid()", and values serialized from other types, are none of
    // these settings; any other "@" text is a plain string, as QSettings reads it.
    if (text->endsWith(QLatin1Char(')')) &&
        (text->startsWith(QLatin1String("@Invalid(")) ||
         text->startsWith(QLatin1String("@Variant(")) ||
         text->startsWith(QLatin1String("@DateTime(")) || text->startsWith(QLatin1String("@Rect(")) ||
         text->startsWith(QLatin1String("@Size(")) || text->startsWith(QLatin1String("@Point(")))) {
        return {};
    }
    return *text;
}

}  // namespace hexmonger::settings
