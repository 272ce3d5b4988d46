#pragma once

// What a fuzz target does when an expectation fails: it names the expectation
// and aborts, so that libFuzzer saves the input as a crash and stops.

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace hexmonger::fuzz {

[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz expectation failed: %s\n", what.c_str());
    std::abort();
}

inline void Check(bool holds, const char* what) {
    if (!holds) {
        Fail(what);
    }
}

/** Fails with both texts shown when they differ. */
inline void CheckEqual(const std::string& actual, const std::string& expected, const char* what) {
    if (actual != expected) {
        Fail(std::string(what) + "\n  actual:   \"" + actual + "\"\n  expected: \"" + expected +
             "\"");
    }
}

/**
 * Notes the size of an input tried. When the run ends the largest is printed,
 * "largest input tried: N bytes", which scripts/fuzz.sh reports: libFuzzer
 * itself does not say how long the inputs it tried grew.
 */
inline void NoteSize(std::size_t size) {
    struct Largest {
        std::size_t bytes = 0;
        ~Largest() { std::fprintf(stderr, "largest input tried: %zu bytes\n", bytes); }
    };
    static Largest largest;
    largest.bytes = std::max(largest.bytes, size);
}

}  // namespace hexmonger::fuzz
