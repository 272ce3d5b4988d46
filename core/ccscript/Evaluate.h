#pragma once

// The third phase: a module's syntax tree evaluated as the compiler
// evaluates it (src/ast.cpp and src/stringparser.cpp of ccscript_legacy):
// strings into letters, pauses and bracketed bytes; names into constants,
// commands (their arguments read where they are used, each time) and
// labels; if, menu, and, or, not and flag into the jumps the compiler
// writes; byte, short and long into the bytes they select; ROM writes into
// patches. Each byte is placed at what in the file makes it: a letter at
// its character, and everything a name or "{...}" makes at that name or
// "{...}".

#include <memory>

#include "core/ccscript/Project.h"

namespace hexmonger::ccscript {

class Evaluator {
public:
    explicit Evaluator(Project& project);
    ~Evaluator();
    Evaluator(const Evaluator&) = delete;
    Evaluator& operator=(const Evaluator&) = delete;

    /** The compiler's first pass over a module's top level: its constants, commands and labels. */
    void Declare(ModuleId module);
    /** Runs a module's statements: its bytes into its Code, its ROM writes into patches. */
    void Execute(ModuleId module);

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace hexmonger::ccscript
