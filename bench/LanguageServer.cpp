// "hexmonger lsp" as an editor meets it: the real program started with
// pipes, spoken to as an editor speaks. Measured:
//
//  - a script of 100 kB in a CoilSnake project of its own (fonts and a
//    window table, so the layout runs too), typed into key by key at 50
//    keys a second: the time from the last key's change to the findings of
//    that version, against the target of 100 ms; and the same for 1 MB;
//  - with a CoilSnake project folder given: every .ccs file of its
//    ccscript folder opened, the time until the findings of the whole
//    project are out, then an edit of its largest file, key by key;
//  - each time the server's peak memory (VmHWM) beside the project's size.
//
// Usage: bench_lsp PROGRAM [COILSNAKE_PROJECT] [ROUNDS=5]

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "lsp/Transport.h"
#include "lsp/Uri.h"

namespace {

namespace fs = std::filesystem;
using hexmonger::lsp::Json;
using Clock = std::chrono::steady_clock;

constexpr double kTargetMs = 100.0;
constexpr auto kKeyInterval = std::chrono::milliseconds(20);
constexpr int kKeys = 25;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The server, started with its standard input and output on pipes.
class Server {
public:
    explicit Server(const std::string& program) {
        int in[2];
        int out[2];
        if (pipe(in) != 0 || pipe(out) != 0) {
            std::perror("pipe");
            std::exit(2);
        }
        m_pid = fork();
        if (m_pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            execl(program.c_str(), program.c_str(), "lsp", static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        close(in[0]);
        close(out[1]);
        m_to = in[1];
        m_from = fdopen(out[0], "rb");
        m_source = std::make_unique<hexmonger::lsp::FileSource>(m_from);
        m_reader = std::make_unique<hexmonger::lsp::MessageReader>(*m_source);
    }
    ~Server() {
        close(m_to);
        int status = 0;
        waitpid(m_pid, &status, 0);
        std::fclose(m_from);
    }

    void Send(const Json& message) {
        const std::string framed = hexmonger::lsp::Frame(message);
        for (std::size_t at = 0; at < framed.size();) {
            const ssize_t n = write(m_to, framed.data() + at, framed.size() - at);
            if (n <= 0) {
                std::perror("write");
                std::exit(2);
            }
            at += static_cast<std::size_t>(n);
        }
    }
    void Notify(std::string_view method, Json params) {
        Send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
    }
    void Ask(int id, std::string_view method, Json params) {
        Send({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}});
    }
    Json Next() {
        const hexmonger::lsp::Incoming in = m_reader->Next();
        if (in.kind != hexmonger::lsp::Incoming::Kind::Message) {
            std::fprintf(stderr, "the server ended or wrote what is no message\n");
            std::exit(2);
        }
        return in.message;
    }
    /** Messages until the answer to `id`. */
    std::vector<Json> Until(int id) {
        std::vector<Json> seen;
        for (;;) {
            seen.push_back(Next());
            if (seen.back().value("id", Json()) == id && !seen.back().contains("method")) {
                return seen;
            }
        }
    }
    /** The peak and the present resident memory, in MB. */
    std::pair<double, double> Memory() const {
        std::ifstream status("/proc/" + std::to_string(m_pid) + "/status");
        double peak = 0;
        double now = 0;
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmHWM:")) {
                peak = std::atof(line.c_str() + 6) / 1024;
            } else if (line.starts_with("VmRSS:")) {
                now = std::atof(line.c_str() + 6) / 1024;
            }
        }
        return {peak, now};
    }

private:
    pid_t m_pid = -1;
    int m_to = -1;
    std::FILE* m_from = nullptr;
    std::unique_ptr<hexmonger::lsp::FileSource> m_source;
    std::unique_ptr<hexmonger::lsp::MessageReader> m_reader;
};

void Initialize(Server& server, const fs::path& root) {
    server.Ask(1, "initialize",
               {{"processId", getpid()},
                {"rootUri", hexmonger::lsp::UriOfPath(root.string())},
                {"capabilities", Json::object()}});
    server.Until(1);
    server.Notify("initialized", Json::object());
}

// A script shaped as a decompiled one, of this program's own words.
std::string Script(std::size_t size) {
    std::string text = "command e(label) \"{long label}\"\n\n";
    for (std::size_t n = 0; text.size() < size; ++n) {
        const std::string id = std::to_string(n);
        text += "l_" + id + ":\n";
        text += "    \"@Good morning! The mail for house " + id + " came early.\" next\n";
        text += "    \"@Take this, [1C 02 01].[1D 0E FF 50]\" linebreak\n";
        text += "    \"  You can carry {itemname(80)} now./ Bye.\" pause(20) goto(l_" +
                std::to_string(n + 1) + ")\n";
        text += "    \"[06 40 00 34 12 C5 00]\" set(0x0123) end\n\n";
    }
    text += "l_end:\n    \"@That's all.\" end\n";
    return text;
}

fs::path MakeProject(const fs::path& root, std::size_t size) {
    fs::create_directories(root / "ccscript");
    fs::create_directories(root / "Fonts");
    std::ofstream(root / "Project.snake") << "CoilSnakeVersion: 4\n";
    std::ofstream widths(root / "Fonts/0_widths.yml");
    for (int i = 0; i < 128; ++i) {
        widths << i << ": " << (i % 5 + 3) << "\n";
    }
    widths.close();
    fs::copy_file(root / "Fonts/0_widths.yml", root / "Fonts/1_widths.yml");
    std::ofstream(root / "window_configuration_table.yml") << "1:\n  Width: 19\n  Height: 8\n";
    const fs::path file = root / "ccscript/script.ccs";
    std::ofstream(file, std::ios::binary) << Script(size);
    return file;
}

std::string Read(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream all;
    all << file.rdbuf();
    return all.str();
}

// Types `kKeys` letters into line `line` of the open document, one change a
// key; then waits for the findings of the last version. The time from the
// last key to them.
double TypeKeys(Server& server, const std::string& uri, int& version, int line, int& id) {
    for (int key = 0; key < kKeys; ++key) {
        const auto next = Clock::now() + kKeyInterval;
        ++version;
        server.Notify("textDocument/didChange",
                      {{"textDocument", {{"uri", uri}, {"version", version}}},
                       {"contentChanges",
                        {{{"range",
                           {{"start", {{"line", line}, {"character", 6}}},
                            {"end", {{"line", line}, {"character", 6}}}}},
                          {"text", "a"}}}}});
        if (key + 1 < kKeys) {
            std::this_thread::sleep_until(next);
        }
    }
    const auto last = Clock::now();
    // A request answered after the findings of the last version: they come
    // first if there are any, and the answer says the compilation is done.
    server.Ask(++id, "textDocument/documentSymbol", {{"textDocument", {{"uri", uri}}}});
    double published = -1;
    for (const Json& message : server.Until(id)) {
        if (message.value("method", "") == "textDocument/publishDiagnostics" &&
            message["params"].value("version", -1) == version) {
            published = Ms(Clock::now() - last);
        }
    }
    const double answered = Ms(Clock::now() - last);
    return published >= 0 ? std::min(published, answered) : answered;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// `rounds` rounds of keys typed into lines from `firstLine` on, each round
// `step` lines further; prints the median and worst time from the last key to its
// findings, and gives the median.
double TypeRounds(Server& server, const std::string& uri, int firstLine, int step, int rounds,
                  int& id) {
    int version = 1;
    std::vector<double> latencies;
    for (int round = 0; round < rounds; ++round) {
        latencies.push_back(TypeKeys(server, uri, version, firstLine + step * round, id));
    }
    const double median = Median(latencies);
    std::printf("%d keys at %lld ms, last key to its findings: median %6.1f ms, worst %6.1f ms",
                kKeys, static_cast<long long>(kKeyInterval.count()), median,
                *std::max_element(latencies.begin(), latencies.end()));
    return median;
}

void Scripted(const std::string& program, std::size_t size, int rounds, bool target) {
    const fs::path root =
        fs::temp_directory_path() / ("hexmonger-bench-lsp-" + std::to_string(getpid()));
    fs::remove_all(root);
    const fs::path file = MakeProject(root, size);
    const std::string text = Read(file);
    const std::string uri = hexmonger::lsp::UriOfPath(file.string());
    Server server(program);
    Initialize(server, root);
    const auto opened = Clock::now();
    server.Notify("textDocument/didOpen",
                  {{"textDocument",
                    {{"uri", uri}, {"languageId", "ccscript"}, {"version", 1}, {"text", text}}}});
    int id = 1;
    server.Ask(++id, "textDocument/documentSymbol", {{"textDocument", {{"uri", uri}}}});
    server.Until(id);
    const double first = Ms(Clock::now() - opened);
    std::printf("%5.0f kB script: open to findings %6.1f ms; ",
                static_cast<double>(text.size()) / 1000, first);
    const double median = TypeRounds(server, uri, 3, 6, rounds, id);
    const auto [peak, now] = server.Memory();
    if (target) {
        std::printf(" (%.2fx the target of %.0f ms)", median / kTargetMs, kTargetMs);
    }
    std::printf("; memory peak %.1f MB, at rest %.1f MB\n", peak, now);
    server.Ask(++id, "shutdown", nullptr);
    server.Until(id);
    server.Notify("exit", nullptr);
    fs::remove_all(root);
}

void RealProject(const std::string& program, const fs::path& project, int rounds) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(project / "ccscript")) {
        if (entry.path().extension() == ".ccs") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::size_t bytes = 0;
    std::vector<std::string> texts;
    for (const fs::path& file : files) {
        texts.push_back(Read(file));
        bytes += texts.back().size();
    }
    Server server(program);
    const auto started = Clock::now();
    Initialize(server, project);
    const auto opened = Clock::now();
    for (std::size_t i = 0; i < files.size(); ++i) {
        server.Notify("textDocument/didOpen",
                      {{"textDocument",
                        {{"uri", hexmonger::lsp::UriOfPath(files[i].string())},
                         {"languageId", "ccscript"},
                         {"version", 1},
                         {"text", texts[i]}}}});
    }
    int id = 1;
    server.Ask(++id, "workspace/symbol", {{"query", "no such name"}});
    double firstFindings = -1;
    std::size_t published = 0;
    std::size_t findings = 0;
    for (const Json& message : server.Until(id)) {
        if (message.value("method", "") == "textDocument/publishDiagnostics") {
            if (firstFindings < 0) {
                firstFindings = Ms(Clock::now() - opened);
            }
            ++published;
            findings += message["params"]["diagnostics"].size();
        }
    }
    const double all = Ms(Clock::now() - opened);
    const auto [peak, now] = server.Memory();
    std::printf(
        "%s: %zu files, %.2f MB; started and initialized in %.1f ms; every file opened: "
        "first findings %.1f ms, all (%zu findings in %zu files) %.1f ms; memory peak %.1f MB, "
        "at rest %.1f MB (%.1f times the scripts' size)\n",
        project.filename().c_str(), files.size(), static_cast<double>(bytes) / (1 << 20),
        Ms(opened - started), firstFindings, findings, published, all, peak, now,
        now / (static_cast<double>(bytes) / (1 << 20)));
    // The largest file edited key by key.
    const std::size_t largest =
        static_cast<std::size_t>(std::max_element(texts.begin(), texts.end(),
                                                  [](const std::string& a, const std::string& b) {
                                                      return a.size() < b.size();
                                                  }) -
                                 texts.begin());
    const std::string uri = hexmonger::lsp::UriOfPath(files[largest].string());
    std::printf("  %s (%.0f kB) typed into: ", files[largest].filename().c_str(),
                static_cast<double>(texts[largest].size()) / 1000);
    TypeRounds(server, uri, 20, 7, rounds, id);
    std::printf("; memory peak %.1f MB\n", server.Memory().first);
    server.Ask(++id, "shutdown", nullptr);
    server.Until(id);
    server.Notify("exit", nullptr);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "Usage: bench_lsp PROGRAM [COILSNAKE_PROJECT] [ROUNDS=5]\n");
        return 2;
    }
    signal(SIGPIPE, SIG_IGN);
    const std::string program = argv[1];
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    Scripted(program, 100 * 1000, rounds, true);
    Scripted(program, 1000 * 1000, rounds, false);
    if (argc > 2 && std::string_view(argv[2]) != "-") {
        RealProject(program, argv[2], rounds);
    }
    return 0;
}
