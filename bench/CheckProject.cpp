// "hexmonger check" over a whole project: a CoilSnake-style ccscript folder
// of 5 MB of generated .ccs files in nested folders, checked as the command
// checks it (every finding made into words, the text output written to a
// null stream), against reading the same files (listing the folder and
// reading each file whole). Prints the best of several rounds of each and
// their ratio beside the target, and, to tell the reading of CCScript from the
// rest, the explainer alone over the same files read as pasted text.
// With --folder, a real project's ccscript folder is used instead (a
// CoilSnake decompile, say), and --print-code is measured too (target <= 15x);
// with a program after it, also as processes: that program's check against
// `cat` of the same files, each started afresh, best of the rounds.
//
// Usage: bench_check [megabytes] [rounds]
//        bench_check --folder DIR [rounds [PROGRAM]]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli/Check.h"
#include "core/explain/Explain.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kTarget = 10.0;
constexpr double kPrintCodeTarget = 15.0;

// One block of a decompiled script's shape: a label, dialogue with codes,
// commands of the standard library, a reference to another block, and now and
// then a fault.
std::string Block(std::size_t n) {
    const std::string id = std::to_string(n);
    std::string block = "l_0xc5" + id + ":\n";
    block += "    \"@Hello there, traveller number " + id + ".\" next\n";
    block += "    \"@Would ye like it if I bought yer\" linebreak\n";
    block += "    \"  [1C 05 00]\" linebreak \"  for {swap}$[1C 0A 00 00 00 00]?\" next\n";
    block += "    \"@Here, take this.[1D 0E FF 50][1F 02 74] {name(1)} got it![03]\" next\n";
    block += "    \"@Well,/ at least| I tried.\" pause(30) \"[1B 03 {e(data_0" +
             std::to_string(n % 10) + ".l_0xc5" + std::to_string(n + 1) + ")}]\"\n";
    block += "    // a comment about the scene\n";
    if (n % 25 == 0) {
        block += "    \"[18 0B][1D 0E]\" eob\n";  // an unknown code; a code lacking its bytes
    }
    block += "    \"[06 40 00 34 12 C5 00][04 C5 00]\" set(0x0123) window_close(1) end\n\n";
    return block;
}

fs::path MakeProject(const fs::path& root, std::size_t bytes) {
    const fs::path scripts = root / "ccscript";
    std::size_t written = 0;
    std::size_t block = 0;
    for (int file = 0; written < bytes; ++file) {
        const fs::path folder = scripts / ("part" + std::to_string(file % 4)) /
                                ("scene" + std::to_string(file % 7));
        fs::create_directories(folder);
        std::string text = "command e(label) \"{long label}\"\n\n";
        while (text.size() < 64 * 1024) {
            text += Block(block++);
        }
        std::ofstream(folder / ("data_" + std::to_string(file) + ".ccs"), std::ios::binary) << text;
        written += text.size();
    }
    return scripts;
}

std::size_t ReadAll(const fs::path& folder) {
    std::size_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".ccs") {
            std::ifstream file(entry.path(), std::ios::binary);
            std::ostringstream all;
            all << file.rdbuf();
            total += all.str().size();
        }
    }
    return total;
}

template <typename Work>
double Best(int rounds, Work work) {
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

}  // namespace

// Starts `arguments` as a process with its output to /dev/null and waits for it.
void RunProcess(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
}

// RunCheck with these arguments, its output to a null stream; its last line kept.
int RunQuietly(std::vector<std::string> arguments, std::string& lastLine) {
    std::ostream null(nullptr);
    std::istringstream none;
    std::ostringstream out;
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    const int status = hexmonger::cli::RunCheck(views, none, out, null);
    const std::string output = out.str();
    const std::size_t last = output.size() < 2 ? std::string::npos : output.rfind('\n', output.size() - 2);
    lastLine = output.substr(last == std::string::npos ? 0 : last + 1);
    return status;
}

void PrintRatio(const char* what, double time, double read, double target) {
    std::printf("%-15s %8.2f ms   ratio: %.1fx   target: <= %.0fx   %s\n", what, time * 1e3,
                time / read, target, time / read <= target ? "met" : "NOT met");
}

int main(int argc, char* argv[]) {
    const bool real = argc > 2 && std::string_view(argv[1]) == "--folder";
    const std::size_t megabytes =
        real ? 0 : std::max<std::size_t>(1, argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 5);
    const int rounds = real ? (argc > 3 ? std::atoi(argv[3]) : 10) : (argc > 2 ? std::atoi(argv[2]) : 5);
    const fs::path root = fs::temp_directory_path() / ("hexmonger-bench-check-" + std::to_string(::getpid()));
    const fs::path scripts = real ? fs::path(argv[2]) : MakeProject(root, megabytes << 20);

    std::size_t bytes = 0;
    const double read = Best(rounds, [&] { bytes = ReadAll(scripts); });
    int status = 0;
    std::string says;
    const double check = Best(rounds, [&] { status = RunQuietly({scripts.string()}, says); });
    if (real) {
        std::string listing;
        const double printCode =
            Best(rounds, [&] { RunQuietly({"--print-code", scripts.string()}, listing); });
        std::printf("folder: %s, %.2f MB of .ccs files, %u threads\n", scripts.c_str(),
                    static_cast<double>(bytes) / (1 << 20), std::thread::hardware_concurrency());
        std::printf("check says: %s", says.c_str());
        std::printf("read the files   %8.2f ms\n", read * 1e3);
        PrintRatio("check", check, read, kTarget);
        PrintRatio("--print-code", printCode, read, kPrintCodeTarget);
        if (argc > 4) {
            // As a user runs them: each a process of its own, against cat.
            std::vector<std::string> cat{"cat"};
            for (const auto& entry : fs::recursive_directory_iterator(scripts)) {
                if (entry.path().extension() == ".ccs") {
                    cat.push_back(entry.path().string());
                }
            }
            const std::string program = argv[4];
            const double catTime = Best(rounds, [&] { RunProcess(cat); });
            const double checkTime =
                Best(rounds, [&] { RunProcess({program, "check", scripts.string()}); });
            const double printTime = Best(
                rounds, [&] { RunProcess({program, "check", "--print-code", scripts.string()}); });
            std::printf("as processes (%s):\n", program.c_str());
            std::printf("cat the files    %8.2f ms\n", catTime * 1e3);
            PrintRatio("check", checkTime, catTime, kTarget);
            PrintRatio("--print-code", printTime, catTime, kPrintCodeTarget);
        }
        return 0;
    }
    std::vector<std::string> texts;
    for (const auto& entry : fs::recursive_directory_iterator(scripts)) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream all;
        all << file.rdbuf();
        texts.push_back(all.str());
    }
    std::size_t pieces = 0;
    const double pasted = Best(rounds, [&] {
        for (const std::string& text : texts) {
            pieces += hexmonger::explain::Explain(text).pieces.size();
        }
    });
    fs::remove_all(root);

    std::printf("project: %.2f MB of .ccs files\n", static_cast<double>(bytes) / (1 << 20));
    std::printf("check says: %s", says.c_str());
    std::printf("exit status: %d\n", status);
    std::printf("read the files: %8.2f ms (%.0f MB/s)\n", read * 1e3,
                static_cast<double>(bytes) / (1 << 20) / read);
    std::printf("check them:     %8.2f ms (%.0f MB/s)\n", check * 1e3,
                static_cast<double>(bytes) / (1 << 20) / check);
    std::printf("explain as pasted text, files in memory: %8.2f ms (%.1fx reading)\n",
                pasted * 1e3, pasted / read);
    std::printf("ratio: %.1fx   target: <= %.0fx   %s\n", check / read, kTarget,
                check / read <= kTarget ? "met" : "NOT met");
    return 0;
}
