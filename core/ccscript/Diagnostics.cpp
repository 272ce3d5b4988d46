#include "core/ccscript/Diagnostics.h"

#include <utility>

namespace hexmonger::ccscript {

std::string Quoted(std::string_view name) {
    return "“" + std::string(name) + "”";
}

void DiagnosticSink::Add(Severity severity, explain::Span span, std::string words) {
    // The compiler reads some constructs more than once (a label looked ahead
    // at, a string evaluated at every call of its command) and says the same
    // fault each time; the user needs it once.
    for (auto it = m_all.rbegin(); it != m_all.rend() && it - m_all.rbegin() < 8; ++it) {
        if (it->span == span && it->words == words) {
            return;
        }
    }
    m_all.push_back({severity, span, std::move(words)});
}

void DiagnosticSink::Error(explain::Span span, std::string_view plain, std::string_view compiler) {
    m_failed = true;
    Add(Severity::Error, span,
        std::string(plain) + "; the compiler stops here (“" + std::string(compiler) + "”)");
}

void DiagnosticSink::Warning(explain::Span span, std::string_view plain,
                             std::string_view compiler) {
    if (compiler.empty()) {  // the compiler says nothing, but writes what was not meant
        Add(Severity::Warning, span, std::string(plain));
        return;
    }
    Add(Severity::Warning, span,
        std::string(plain) + " (the compiler warns: “" + std::string(compiler) + "”)");
}

void DiagnosticSink::Note(explain::Span span, std::string_view plain) {
    Add(Severity::Note, span, std::string(plain));
}

void DiagnosticSink::Put(const Diagnostic& diagnostic) {
    m_failed = m_failed || diagnostic.severity == Severity::Error;
    Add(diagnostic.severity, diagnostic.span, diagnostic.words);
}

std::vector<Diagnostic> DiagnosticSink::Take() {
    m_failed = false;
    return std::exchange(m_all, {});
}

}  // namespace hexmonger::ccscript
