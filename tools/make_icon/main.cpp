// Writes Graph04.ico, the window icon of the money dialogs: a money bag drawn
// as 32 x 32 pixel art. The file is a Windows icon holding one 32-bit image,
// written byte by byte so that the output is the same on every machine.
//
//   make_icon <output.ico>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <vector>

namespace {

constexpr int kSize = 32;

struct Ink {
    char key;
    std::uint32_t argb;
};

constexpr Ink kPalette[] = {
    {'K', 0xff1c1c28},  // outline
    {'S', 0xffffd2a0},  // sack
    {'N', 0xff9c6432},  // sack shade, rope
    {'Y', 0xffffd23c},  // gold
    {'y', 0xffc8961e},  // dark gold
};

// clang-format off
constexpr std::array<std::string_view, kSize> kMoneyBag = {
    "................................",
    "................................",
    "...........KKK....KKK...........",
    "..........KSSSK..KSSSK..........",
    "...........KSSKKKKSSK...........",
    "............KSSSSSSK............",
    ".............KNNNNK.............",
    "............KNyYYyNK............",
    ".............KNNNNK.............",
    "............KSSSSSSK............",
    "..........KKSSSSSSSSKK..........",
    "........KKSSSSSSSSSSSSKK........",
    ".......KSSSSSSSSSSSSSSSSK.......",
    "......KSSSSSSSSKKSSSSSSSSK......",
    ".....KSSSSSSSSKYYKSSSSSSSSK.....",
    ".....KSSSSSSSKYYYYKKSSSSSSK.....",
    "....KSSSSSSSKYYKKYYKSSSSSSSK....",
    "....KSSSSSSSKYYKSKKSSSSSSSSK....",
    "...KSSSSSSSSSKYYYYKSSSSSSSSSK...",
    "...KSSSSSSSSSSKKYYYKSSSSSSSSK...",
    "...KSSSSSSSSKKSKKYYKSSSSSSSSK...",
    "...KSSSSSSSSKYYKKYYKSSSSSSSSK...",
    "...KSSSSSSSSSKYYYYKSSSSSSSSSK...",
    "...KNSSSSSSSSSKYYKSSSSSSSSSNK...",
    "....KNSSSSSSSSSKKSSSSSSSSSNK....",
    "....KNNSSSSSSSSSSSSSSSSSSNNK....",
    ".....KNNNSSSSSSSSSSSSSSNNNK.....",
    "......KKNNNNNNNNNNNNNNNNKK......",
    "........KKKKKKKKKKKKKKKK........",
    "................................",
    "................................",
    "................................",
};
// clang-format on

std::uint32_t ArgbOf(char key) {
    for (const Ink& ink : kPalette) {
        if (ink.key == key) {
            return ink.argb;
        }
    }
    return 0;  // '.': transparent
}

void PutU16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xff));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, value & 0xffff);
    PutU16(out, value >> 16);
}

std::vector<std::uint8_t> IconFile() {
    constexpr std::uint32_t kHeaderSize = 40;
    constexpr std::uint32_t kColourBytes = kSize * kSize * 4;
    constexpr std::uint32_t kMaskRowBytes = 4;  // 32 one-bit pixels, already a multiple of 4
    constexpr std::uint32_t kMaskBytes = kMaskRowBytes * kSize;
    constexpr std::uint32_t kImageBytes = kHeaderSize + kColourBytes + kMaskBytes;
    constexpr std::uint32_t kImageOffset = 6 + 16;

    std::vector<std::uint8_t> out;
    // Icon directory: reserved, type 1 (icon), one image.
    PutU16(out, 0);
    PutU16(out, 1);
    PutU16(out, 1);
    // Its one entry.
    out.push_back(kSize);  // width
    out.push_back(kSize);  // height
    out.push_back(0);      // no colour table
    out.push_back(0);      // reserved
    PutU16(out, 1);        // planes
    PutU16(out, 32);       // bits per pixel
    PutU32(out, kImageBytes);
    PutU32(out, kImageOffset);

    // The image: a bitmap header whose height counts the colour rows and the
    // mask rows together, as icons require.
    PutU32(out, kHeaderSize);
    PutU32(out, kSize);
    PutU32(out, kSize * 2);
    PutU16(out, 1);   // planes
    PutU16(out, 32);  // bits per pixel
    PutU32(out, 0);   // uncompressed
    PutU32(out, kColourBytes + kMaskBytes);
    PutU32(out, 0);  // horizontal resolution, unused
    PutU32(out, 0);  // vertical resolution, unused
    PutU32(out, 0);  // colours used
    PutU32(out, 0);  // important colours

    // Colour rows, bottom row first, each pixel blue, green, red, alpha.
    for (int y = kSize - 1; y >= 0; --y) {
        for (int x = 0; x < kSize; ++x) {
            const std::uint32_t argb =
                ArgbOf(kMoneyBag[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
            out.push_back(static_cast<std::uint8_t>(argb & 0xff));
            out.push_back(static_cast<std::uint8_t>((argb >> 8) & 0xff));
            out.push_back(static_cast<std::uint8_t>((argb >> 16) & 0xff));
            out.push_back(static_cast<std::uint8_t>(argb >> 24));
        }
    }
    // Transparency mask, bottom row first: a set bit is a transparent pixel,
    // for readers that ignore the alpha channel.
    for (int y = kSize - 1; y >= 0; --y) {
        std::uint32_t bits = 0;
        for (int x = 0; x < kSize; ++x) {
            if (kMoneyBag[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '.') {
                bits |= 0x80000000u >> x;
            }
        }
        // Most significant bit first, so the bytes go out big-endian.
        out.push_back(static_cast<std::uint8_t>(bits >> 24));
        out.push_back(static_cast<std::uint8_t>((bits >> 16) & 0xff));
        out.push_back(static_cast<std::uint8_t>((bits >> 8) & 0xff));
        out.push_back(static_cast<std::uint8_t>(bits & 0xff));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_icon <output.ico>\n");
        return 2;
    }
    const std::vector<std::uint8_t> bytes = IconFile();
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
