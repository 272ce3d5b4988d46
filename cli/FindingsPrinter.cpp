/*
 * Turns the check's results into output and places in a text into lines and columns. Positions
 * walks a text forward from the place asked last, while JsonString quotes text for the JSON form.
 * A FindingsPrinter writes each finding as it arrives and keeps running counts. It expects the
 * constructor, which opens a JSON object at once, then for each file BeginFile, its Findings and
 * EndFile, with Error at any point, and Finish once at the end. Finish closes the output and
 * returns the exit status.
 */
#include "cli/FindingsPrinter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "cli/Check.h"
#include "core/codetext/Utf8.h"
#include "core/textwindow/Project.h"

namespace hexmonger::cli {

namespace {

// Plural(1, "file", "files") gives "1 file", and a count of 0 gives "0 files".
std::string Plural(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

void AppendHex(std::string& out, const char* form, unsigned value) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, form, value);
    out += escaped;
}

}  // namespace

LineColumn Positions::At(std::size_t place) {
    place = std::min(place, m_text.size());
    // A place before the one asked last makes the walk start over from the beginning of the text.
    if (place < m_asked) {
        m_walked = 0;
        m_at = {};
    }
    m_asked = place;
    const std::size_t from = m_walked;
    // Line breaks by the fast search, then the characters of the last line.
    while (m_walked < place) {
        // `memchr` jumps from break to break without counting characters. Each break found starts
        // a new line at column 1.
        const void* found = std::memchr(m_text.data() + m_walked, '\n', place - m_walked);
        if (found == nullptr) {
            break;
        }
        m_walked = static_cast<std::size_t>(static_cast<const char*>(found) - m_text.data()) + 1;
        m_at = {m_at.line + 1, 1};
    }
    while (m_walked < place) {
        m_walked += CharacterLength(m_text, m_walked);
        ++m_at.column;
    }
    // Only forward progress is added. A restart walks again and counts again, so Walked can pass
    // the text's length when places come out of order.
    m_walkedInAll += m_walked > from ? m_walked - from : 0;
    return m_at;
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text, at);
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20) {
            AppendHex(out, "\\u%04x", c);
        } else if (c >= 0x80 && length == 1) {
            out += "\\ufffd";
        } else {
            out.append(text.substr(at, length));
        }
        at += length;
    }
    return out + "\"";
}

FindingsPrinter::FindingsPrinter(Format format, bool notes, std::ostream& out, std::ostream& err)
    : m_format(format), m_notes(notes), m_out(out), m_err(err) {
    if (m_format == Format::Json) {
        // The object opens at once so that findings can stream into its list. Finish closes it.
        m_out << "{\"findings\": [";
    }
}

void FindingsPrinter::BeginFile(std::string_view path) {
    // The path is formatted once per file, quoted for JSON or escaped for text, and then reused
    // for every finding in it.
    m_path = m_format == Format::Json ? JsonString(path) : textwindow::Printable(path);
}

void FindingsPrinter::Finding(LineColumn where, bool problem, std::string_view words) {
    m_line.clear();
    const std::string line = std::to_string(where.line);
    const std::string column = std::to_string(where.column);
    if (m_format == Format::Text) {
        m_line.append(m_path).append(":").append(line).append(":").append(column);
        m_line.append(problem ? ": problem: " : ": note: ");
        m_line.append(textwindow::Printable(words)).append("\n");
    } else {
        // The first JSON element has no comma before it. The count of findings printed decides
        // which separator is used.
        m_line.append(m_printed == 0 ? "\n  " : ",\n  ");
        m_line.append("{\"path\": ").append(m_path).append(", \"line\": ").append(line);
        m_line.append(", \"column\": ").append(column).append(", \"severity\": ");
        m_line.append(problem ? "\"problem\"" : "\"note\"");
        m_line.append(", \"message\": ").append(JsonString(words)).append("}");
    }
    // Each finding goes out in one write of the line it was built in.
    m_out.write(m_line.data(), static_cast<std::streamsize>(m_line.size()));
    ++m_printed;
}

void FindingsPrinter::EndFile(std::size_t problems, std::size_t notes) {
    ++m_files;
    m_problems += problems;
    m_noteCount += notes;
}

void FindingsPrinter::Error(std::string_view path, std::string_view why) {
    ++m_errorCount;
    if (m_format == Format::Text) {
        m_err << textwindow::Printable(path) << ": error: " << textwindow::Printable(why) << '\n';
    } else {
        // As JSON, errors are held until Finish, because they form their own list after the
        // findings.
        m_errors.emplace_back(path, why);
    }
}

int FindingsPrinter::Finish() {
    if (m_format == Format::Text) {
        m_out << Plural(m_problems, "problem", "problems");
        if (m_notes) {
            m_out << ", " << Plural(m_noteCount, "note", "notes");
        }
        m_out << " in " << Plural(m_files, "file", "files");
        if (m_errorCount > 0) {
            m_out << "; " << Plural(m_errorCount, "file", "files") << " could not be read";
        }
        m_out << ".\n";
    } else {
        // Closes the findings list and opens the errors list, with a line break only when findings
        // were printed.
        m_out << (m_printed == 0 ? "" : "\n") << "], \"errors\": [";
        for (std::size_t i = 0; i < m_errors.size(); ++i) {
            m_out << (i == 0 ? "\n  " : ",\n  ") << "{\"path\": " << JsonString(m_errors[i].first)
                  << ", \"message\": " << JsonString(m_errors[i].second) << "}";
        }
        m_out << (m_errors.empty() ? "" : "\n") << "], \"files\": " << m_files
              << ", \"problems\": " << m_problems;
        if (m_notes) {
            m_out << ", \"notes\": " << m_noteCount;
        }
        m_out << "}\n";
    }
    m_out.flush();
    // A file that could not be read outweighs any problem found. kProblems is returned only when
    // every path was read.
    if (m_errorCount > 0) {
        return kCannotCheck;
    }
    return m_problems > 0 ? kProblems : kNoProblem;
}

}  // namespace hexmonger::cli
