#pragma once

// A command's run as Windows needs it prepared, and nothing elsewhere: the
// arguments as UTF-8, the standard streams binary, what goes to a console
// written to it as whole characters, and a console's output code page UTF-8
// for the run and put back after it.

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace hexmonger::cli {

class ConsoleRun {
public:
    /**
     * Prepares the run. On Windows the arguments are read from the wide
     * command line, whatever the system's code page, and `argv` is not used.
     */
    ConsoleRun(int argc, char* argv[]);
    /** Puts the console back. */
    ~ConsoleRun();
    ConsoleRun(const ConsoleRun&) = delete;
    ConsoleRun& operator=(const ConsoleRun&) = delete;

    /** The arguments, the program's name first, in UTF-8. */
    const std::vector<std::string>& Arguments() const { return m_arguments; }

    /** Puts the console back now, for a run that ends without returning. */
    void Restore();

private:
    class ConsoleBuffer;

    std::vector<std::string> m_arguments;
    std::unique_ptr<ConsoleBuffer> m_outBuffer;  // std::cout's while it goes to a console
    std::unique_ptr<ConsoleBuffer> m_errBuffer;  // std::cerr's
    std::streambuf* m_out = nullptr;             // std::cout's own, to put back
    std::streambuf* m_err = nullptr;
    unsigned m_outputCodePage = 0;  // the console's before the run; 0: left as it was
};

}  // namespace hexmonger::cli
