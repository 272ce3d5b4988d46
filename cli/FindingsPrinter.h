#pragma once

// The check's output: findings printed as they come, file after file, in the
// form compilers use ("path:line:column: problem: words") or as one JSON
// object, and where in a text each finding stands.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hexmonger::cli {

/** Where a place in a text stands: its line and its column in characters, both from 1. */
struct LineColumn {
    std::size_t line = 1;
    std::size_t column = 1;
    friend bool operator==(const LineColumn&, const LineColumn&) = default;
};

/**
 * The lines and columns of places in one text: a place's column counts the
 * characters that begin before it on its line. Asked in rising order, it
 * walks on from the place asked last, so all the places of a text cost one
 * pass over it however many there are and however long its lines; a place
 * before the last one asked walks again from the start. A place past the
 * end stands at the end.
 */
class Positions {
public:
    explicit Positions(std::string_view text) : m_text(text) {}
    LineColumn At(std::size_t place);
    /** Bytes walked over so far, in all: for places asked in rising order, at most the text's
     * length. */
    std::size_t Walked() const { return m_walkedInAll; }

private:
    std::string_view m_text;
    std::size_t m_walked = 0;  // where the walk stands: the start of a character
    std::size_t m_asked = 0;
    LineColumn m_at;  // of where the walk stands
    std::size_t m_walkedInAll = 0;
};

/** `text` as a JSON string, quotes included; bytes that are not UTF-8 become U+FFFD. */
std::string JsonString(std::string_view text);

enum class Format { Text, Json };

/**
 * Prints the check's findings as they are handed over, and at the end the
 * counts. As text, each finding is a line on the output and each path that
 * could not be read a line on the error stream, both at once; as JSON, the
 * findings stream into the object's list and the paths that could not be
 * read follow them. As text, control characters in paths and words are
 * written as escapes (textwindow::Printable), so a finding is always one line.
 */
class FindingsPrinter {
public:
    /** `notes`: whether notes are asked for (the closing count names them then). */
    FindingsPrinter(Format format, bool notes, std::ostream& out, std::ostream& err);

    /** The file that the findings handed over next stand in. */
    void BeginFile(std::string_view path);
    void Finding(LineColumn where, bool problem, std::string_view words);
    /** The file begun last is checked, having found so many problems and notes (printed or not). */
    void EndFile(std::size_t problems, std::size_t notes);

    /** A path that could not be read (or checked), and why. */
    void Error(std::string_view path, std::string_view why);

    /** Prints the closing count (or ends the JSON object) and returns the exit status. */
    int Finish();

private:
    Format m_format;
    bool m_notes;
    std::ostream& m_out;
    std::ostream& m_err;
    std::string m_path;  // the file begun last, as it prints
    std::string m_line;  // the line being made, reused
    std::size_t m_printed = 0;
    std::size_t m_files = 0;
    std::size_t m_problems = 0;
    std::size_t m_noteCount = 0;
    std::size_t m_errorCount = 0;
    std::vector<std::pair<std::string, std::string>>
        m_errors;  // JSON: path, why; printed at the end
};

}  // namespace hexmonger::cli
