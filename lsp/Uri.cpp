/*
 * Turns file: URIs into paths by dropping query and fragment, undoing "%XX" escapes and keeping a
 * host other than localhost as a share; turns paths into URIs by escaping every byte but the
 * unreserved ones, "/", and a drive letter's colon.
 */
#include "lsp/Uri.h"

#include "core/codetext/ByteText.h"

namespace hexmonger::lsp {

namespace {

bool IsUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool IsDriveLetter(std::string_view path) {
    return path.size() >= 2 &&
           ((path[0] >= 'a' && path[0] <= 'z') || (path[0] >= 'A' && path[0] <= 'Z')) &&
           path[1] == ':';
}

}  // namespace

std::optional<std::string> PathOfUri(std::string_view uri) {
    constexpr std::string_view kScheme = "file://";
    if (uri.size() < kScheme.size() ||
        !std::equal(kScheme.begin(), kScheme.end(), uri.begin(), [](char a, char b) {
            return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b);
        })) {
        return std::nullopt;
    }
    std::string_view rest = uri.substr(kScheme.size());
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view host = rest.substr(0, slash);
    rest.remove_prefix(slash);
    const std::size_t end = rest.find_first_of("?#");
    rest = rest.substr(0, end);
    std::string path;
    if (!host.empty() && host != "localhost") {
        path = "//" + std::string(host);  // a share: //server/path
    }
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        // An escape needs two hex digits after "%": "x%4" or "x%zz" makes the whole URI
        // unreadable.
        if (i + 2 >= rest.size() || HexDigitValue(rest[i + 1]) < 0 ||
            HexDigitValue(rest[i + 2]) < 0) {
            return std::nullopt;
        }
        path += static_cast<char>(HexDigitValue(rest[i + 1]) * 16 + HexDigitValue(rest[i + 2]));
        i += 2;
    }
    if (path.size() >= 3 && path[0] == '/' && IsDriveLetter(std::string_view(path).substr(1))) {
        path.erase(0, 1);  // "/C:/x" is "C:/x"
    }
    return path;
}

std::string UriOfPath(std::string_view path) {
    std::string uri = "file://";
    if (IsDriveLetter(path)) {
        uri += '/';
    }
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte) || c == '/') {
            uri += c;
        } else if (c == '\\') {
            uri += '/';
        } else if (c == ':' && uri.size() == 9 && IsDriveLetter(path)) {
            uri += ':';
        } else {
            uri += '%';
            uri += HexDigit(byte >> 4);
            uri += HexDigit(byte);
        }
    }
    return uri;
}

}  // namespace hexmonger::lsp
