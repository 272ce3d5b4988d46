#pragma once

// What a fuzz target does when an expectation fails: it names the expectation
// and aborts, so that libFuzzer saves the input as a crash and stops.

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

}  // namespace hexmonger::fuzz
