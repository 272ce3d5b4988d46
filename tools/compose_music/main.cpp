// Writes the program's two background pieces under their resting names:
//   compose_music <folder>   ->   <folder>/Choices.zub, <folder>/Tklog.zub
// The output depends on nothing but this program, so the committed pieces can
// be checked against a fresh run byte for byte.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

#include "tools/compose_music/Pieces.h"

namespace {

bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: compose_music <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    try {
        const struct {
            const char* name;
            std::vector<std::uint8_t> bytes;
        } pieces[] = {
            {"Choices.zub", hexmonger::music::ComposeChoices()},
            {"Tklog.zub", hexmonger::music::ComposeTklog()},
        };
        for (const auto& piece : pieces) {
            if (!WriteFile(folder / piece.name, piece.bytes)) {
                std::fprintf(stderr, "compose_music: cannot write %s\n",
                             (folder / piece.name).string().c_str());
                return 1;
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "compose_music: %s\n", error.what());
        return 1;
    }
    return 0;
}
