#pragma once

// What the front end finds wrong with a script, as the compiler would: a
// fault it stops at (error), one it passes with a warning and changes the
// bytes for (warning), and something it accepts that is probably a slip or
// that cannot be known here (note). Each says, in plain words, what is wrong
// and what the compiler will do; the compiler's own message follows in
// quotes, so that its output can be matched with ours.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/explain/Explain.h"

namespace hexmonger::ccscript {

enum class Severity : std::uint8_t {
    Error,    // the compiler stops: no bytes are written
    Warning,  // the compiler goes on, but drops or changes what was written
    Note,     // accepted; probably a slip, or known only when the whole project is compiled
};

struct Diagnostic {
    Severity severity = Severity::Error;
    explain::Span span;  // in the text of the file it was found in
    std::string words;
};

/** Where a script's reading puts what it finds. */
class DiagnosticSink {
public:
    /** A fault the compiler stops at: `plain` for the user, `compiler` its own message. */
    void Error(explain::Span span, std::string_view plain, std::string_view compiler);
    /**
     * A fault the compiler warns about; `plain` says what it does instead.
     * Without `compiler`, one it passes in silence, writing what was not meant.
     */
    void Warning(explain::Span span, std::string_view plain, std::string_view compiler);
    /** Something accepted that is worth a second look. */
    void Note(explain::Span span, std::string_view plain);
    /** A diagnostic made elsewhere, as it is. */
    void Put(const Diagnostic& diagnostic);

    /** Whether an error was found since the sink was made or last cleared. */
    bool Failed() const { return m_failed; }
    const std::vector<Diagnostic>& All() const { return m_all; }
    std::vector<Diagnostic> Take();

private:
    void Add(Severity severity, explain::Span span, std::string words);

    std::vector<Diagnostic> m_all;
    bool m_failed = false;
};

/** A name as the words show it: in quotes. */
std::string Quoted(std::string_view name);

}  // namespace hexmonger::ccscript
