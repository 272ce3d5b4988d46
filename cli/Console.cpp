#include "cli/Console.h"

#include <cstdio>
#include <iostream>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <algorithm>
#include <streambuf>
#include <string_view>

#include "cli/WindowsText.h"
#endif

namespace hexmonger::cli {

#if defined(_WIN32)

// What goes to a console window, written to it in UTF-16, a line (or what a
// flush asks for) at a time. The C library writes an unbuffered stream to a
// console byte by byte, and a console cuts a UTF-8 character written in
// pieces into as many wrong ones, whatever its code page; a character cut
// between two writes here waits for the rest.
class ConsoleRun::ConsoleBuffer : public std::streambuf {
public:
    explicit ConsoleBuffer(void* console) : m_console(console) {}
    ~ConsoleBuffer() override { Write(); }

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            m_pending.push_back(traits_type::to_char_type(c));
            if (c == '\n') {
                Write();
            }
        }
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        const std::string_view piece(text, static_cast<std::size_t>(count));
        m_pending.append(piece);
        if (piece.find('\n') != std::string_view::npos) {
            Write();
        }
        return count;
    }
    int sync() override {
        Write();
        return 0;
    }

private:
    void Write() {
        // Up to the last whole character: a lead byte without all its
        // continuation bytes waits.
        std::size_t whole = m_pending.size();
        for (std::size_t back = 1; back <= 3 && back <= m_pending.size(); ++back) {
            const auto byte = static_cast<unsigned char>(m_pending[m_pending.size() - back]);
            if ((byte & 0xC0) != 0x80) {
                const std::size_t length = byte >= 0xF0   ? 4
                                           : byte >= 0xE0 ? 3
                                           : byte >= 0xC0 ? 2
                                                          : 1;
                if (length > back) {
                    whole = m_pending.size() - back;
                }
                break;
            }
        }
        const std::wstring wide = WideFromUtf8(std::string_view(m_pending).substr(0, whole));
        for (std::size_t done = 0; done < wide.size();) {
            DWORD written = 0;
            const DWORD most = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 16384));
            if (!::WriteConsoleW(m_console, wide.data() + done, most, &written, nullptr) ||
                written == 0) {
                break;
            }
            done += written;
        }
        m_pending.erase(0, whole);
    }

    void* m_console;
    std::string m_pending;
};

namespace {

// The console that `stream` writes to, or null when it goes elsewhere (a
// file, a pipe).
HANDLE ConsoleOf(DWORD stream) {
    const HANDLE handle = ::GetStdHandle(stream);
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != nullptr && ::GetConsoleMode(handle, &mode)
               ? handle
               : nullptr;
}

}  // namespace

ConsoleRun::ConsoleRun(int argc, char* argv[]) {
    int count = 0;
    if (wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i) {
            m_arguments.push_back(Utf8FromWide(wide[i]));
        }
        ::LocalFree(wide);
    } else {
        m_arguments.assign(argv, argv + argc);
    }
    // Text mode would write every line break as CR LF, and read CR LF and a
    // Ctrl+Z otherwise than a file is read.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The findings' words and the files' names are UTF-8: a console shows
    // them in UTF-16, and its code page is UTF-8 for anything else written.
    if (const HANDLE console = ConsoleOf(STD_OUTPUT_HANDLE)) {
        m_outBuffer = std::make_unique<ConsoleBuffer>(console);
        m_out = std::cout.rdbuf(m_outBuffer.get());
    }
    if (const HANDLE console = ConsoleOf(STD_ERROR_HANDLE)) {
        m_errBuffer = std::make_unique<ConsoleBuffer>(console);
        m_err = std::cerr.rdbuf(m_errBuffer.get());
    }
    const UINT page = ::GetConsoleOutputCP();
    if (page != 0 && page != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) {
        m_outputCodePage = page;
    }
}

#else

class ConsoleRun::ConsoleBuffer {};

ConsoleRun::ConsoleRun(int argc, char* argv[]) : m_arguments(argv, argv + argc) {}

#endif

ConsoleRun::~ConsoleRun() {
    Restore();
}

void ConsoleRun::Restore() {
    // What is written still shows as the run shows it.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(stdout);
    std::fflush(stderr);
    if (m_out != nullptr) {
        std::cout.rdbuf(m_out);
        m_out = nullptr;
    }
    if (m_err != nullptr) {
        std::cerr.rdbuf(m_err);
        m_err = nullptr;
    }
#if defined(_WIN32)
    if (m_outputCodePage != 0) {
        ::SetConsoleOutputCP(m_outputCodePage);
        m_outputCodePage = 0;
    }
#endif
}

}  // namespace hexmonger::cli
