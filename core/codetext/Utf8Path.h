#pragma once

// File paths to and from UTF-8 text. A std::filesystem::path made from a
// std::string takes it in the system's narrow encoding: UTF-8 on Linux, but
// with MinGW's C library on Windows one byte a character, so that a name like
// "Straße" or "файл" names another file there. These read and give the path
// as UTF-8 on every system.

#include <filesystem>
#include <string>
#include <string_view>

namespace hexmonger::codetext {

/** The path that the UTF-8 text `utf8` names. */
inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

/** The UTF-8 text of `path`. */
inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace hexmonger::codetext
