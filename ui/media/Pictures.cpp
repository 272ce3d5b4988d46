/*
 * Draws the program's pictures from character tables and code, with no image files. FromRows turns
 * a table of palette keys into an ARGB image and Enlarged scales it by repeating pixels. Sprites,
 * dance poses and the icon face go through these directly, while button pictures may be mirrored
 * first and are then doubled. The splash background is painted one pixel per 4 x 4 cell into a
 * small image (sky bands, hills, stars, moon, brick ground and ledges), enlarged, cropped, and
 * then overlaid through QPainter with the title's pixel font and two captions. Each public
 * function builds its images once into a function-local static and returns fresh pixmaps from them
 * on every call.
 */
#include "ui/media/Pictures.h"

#include <QFont>
#include <QPainter>
#include <cmath>
#include <cstdint>
#include <span>

namespace hexmonger::pictures {

namespace {

// ---------------------------------------------------------------------------
// Palette and pixel tables. Each table row is one line of pixels; each
// character picks an ink from the palette, '.' leaves the pixel transparent.

struct Ink {
    // The character a table uses for this ink. Keys are case-sensitive, so 'G' and 'g' are
    // different greens.
    char key;
    // An opaque ARGB value: every palette entry has alpha ff.
    QRgb rgb;
};

// InkOf scans this list from the top, so the first entry for a key wins. '.' must stay out of the
// list to remain transparent.
constexpr Ink kPalette[] = {
    {'K', 0xff1c1c28},  // outline
    {'W', 0xffffffff},  // white
    {'E', 0xffc8c8d0},  // light grey
    {'A', 0xff8c8c96},  // grey
    {'a', 0xff50505a},  // dark grey
    {'G', 0xff4cc24c},  // Monty green
    {'L', 0xff9ef09e},  // light green
    {'g', 0xff2a7a30},  // dark green
    {'Y', 0xffffd23c},  // yellow
    {'y', 0xffc8961e},  // dark yellow
    {'O', 0xffff8c28},  // orange
    {'R', 0xffe23c3c},  // red
    {'r', 0xff962424},  // dark red
    {'B', 0xff4678f0},  // blue
    {'b', 0xff233c96},  // dark blue
    {'C', 0xff96d2ff},  // light blue
    {'P', 0xff9650c8},  // purple
    {'p', 0xffffa0c8},  // pink
    {'N', 0xff9c6432},  // brown
};

using Rows = std::span<const std::string_view>;

// Linear search over the palette. Any key not listed, '.' included, gives 0, a fully transparent
// pixel. The assertion, active only in debug builds, stops a table that uses an unlisted character
// other than '.'.
QRgb InkOf(char key) {
    for (const Ink& ink : kPalette) {
        if (ink.key == key) {
            return ink.rgb;
        }
    }
    Q_ASSERT_X(key == '.', "pictures", "a table uses a character missing from the palette");
    return 0;  // transparent
}

// The width comes from the first row and the height from the row count. So rows must not be empty,
// and every row must be as long as the first, which the debug assertion checks row by row.
// Format_ARGB32 stores one unpremultiplied 32-bit QRgb per pixel, which is why a scan line can be
// written as a QRgb array and why 0 reads as transparent.
QImage FromRows(Rows rows) {
    QImage image(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()),
                 QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const std::string_view row = rows[static_cast<std::size_t>(y)];
        Q_ASSERT(static_cast<int>(row.size()) == image.width());
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            line[x] = InkOf(row[static_cast<std::size_t>(x)]);
        }
    }
    return image;
}

// Pixel art is enlarged by repeating pixels, never by blending them.
QImage Enlarged(const QImage& image, int factor) {
    // FastTransformation takes the nearest source pixel, so a factor of 2 turns each pixel into a
    // 2 x 2 block. A 16 x 24 sprite becomes 32 x 48 with its hard edges kept.
    return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// ---------------------------------------------------------------------------
// Splash sprites: Monty walking, a waving robot, the office cat and a bird.

// clang-format off
constexpr std::string_view kMontyWalkA[] = {
    "...KK......KK...",
    "...KYK....KYK...",
    "....KYK..KYK....",
    "......KKKK......",
    ".....KLGGGK.....",
    "....KLGGGGGK....",
    "...KLWWGGWWGK...",
    "...KLWKGGWKGK...",
    "..KLGWKGGWKGgK..",
    ".KKLGGGGGGGGgKK.",
    "K.KLGKKKKKKGgK.K",
    "K.KLGKWRRWKGgK.K",
    "G.KLGGKKKKGGgK.G",
    "...KgGGGGGGgK...",
    "....KggggggK....",
    ".....KKKKKK.....",
    ".....KGKKGK.....",
    "....KGK..KGK....",
    "....KGK..KGK....",
    "...KGK....KGK...",
    "..KYYYK..KYYYK..",
    "..KKKKK..KKKKK..",
    "................",
    "................",
};
// clang-format on

// clang-format off
constexpr std::string_view kMontyWalkB[] = {
    "................",
    "...KK......KK...",
    "...KYK....KYK...",
    "....KYK..KYK....",
    "......KKKK......",
    ".....KLGGGK.....",
    "....KLGGGGGK....",
    "...KLWWGGWWGK...",
    "...KLWKGGWKGK...",
    "..KLGWKGGWKGgK..",
    "..KLGGGGGGGGgK..",
    ".KKLGKKKKKKGgKK.",
    ".KKLGKWRRWKGgKK.",
    ".GKLGGKKKKGGgKG.",
    "...KgGGGGGGgK...",
    "....KggggggK....",
    ".....KKKKKK.....",
    ".....KGKKGK.....",
    ".....KGKKGK.....",
    ".....KGKKGK.....",
    "....KYYKKYYK....",
    "....KKKKKKKK....",
    "................",
    "................",
};
// clang-format on

// clang-format off
constexpr std::string_view kRobotA[] = {
    "................",
    "................",
    ".......KK.......",
    "......KRRK......",
    ".......KK.......",
    "...KKKKKKKKKK...",
    "...KEEEEEEEAK...",
    "...KEbbbbbbAK...",
    "...KEbCbbCbAK.KK",
    "...KEbCbbCbAK.Ka",
    "...KEbbbbbbAK.a.",
    "...KEbCCCCbAK.a.",
    "...KEbbbbbbAK.a.",
    "...KAAAAAAAAK.a.",
    "...KKKKKKKKKK.a.",
    "......KaaK....a.",
    "...KKKKKKKKKKa..",
    "..aKEEEEEEEAK...",
    ".a.KEERRYYEAK...",
    ".a.KEEEEEEEAK...",
    ".K.KAAAAAAAAK...",
    "...KKKKKKKKKK...",
    "...KaaaKKaaaK...",
    "....KKK..KKK....",
};
// clang-format on

// clang-format off
constexpr std::string_view kRobotB[] = {
    "................",
    "................",
    ".......KK.......",
    "......KYYK......",
    ".......KK.......",
    "...KKKKKKKKKK...",
    "...KEEEEEEEAK...",
    "...KEbbbbbbAK...",
    "...KEbbbbbbAK...",
    "...KEbCbbCbAK...",
    "...KEbbbbbbAK...",
    "...KEbCCCCbAK...",
    "...KEbbbbbbAK...",
    "...KAAAAAAAAK...",
    "...KKKKKKKKKK...",
    "......KaaK......",
    "...KKKKKKKKKK...",
    "..aKEEEEEEEAKa..",
    ".a.KEEYYRREAK.a.",
    ".a.KEEEEEEEAK.a.",
    ".K.KAAAAAAAAK.K.",
    "...KKKKKKKKKK...",
    "...KaaaKKaaaK...",
    "....KKK..KKK....",
};
// clang-format on

// clang-format off
constexpr std::string_view kCatA[] = {
    "................",
    "................",
    "................",
    "................",
    ".KK......KK.....",
    ".KOK....KOK.....",
    ".KOOKKKKOOK.....",
    ".KOOOOOOOOK.....",
    ".KOYKOOYKOK.....",
    ".KOOOppOOOK.....",
    ".KOWWKKWWOK.....",
    "..KOWWWWOK......",
    "...KKOOKK.....K.",
    "..KOOOWWOOK..KOK",
    ".KOONOWWONOK.KOK",
    ".KOOONWWNOOK.KOK",
    ".KONOOWWOONK.KOK",
    ".KOOOOWWOOOK.KOK",
    ".KONOOWWOONK.KOK",
    ".KOOOOWWOOOKKOK.",
    ".KOOKOOOOKOOOK..",
    ".KOWKOOOOKWOK...",
    ".KWWWKKKKWWWK...",
    "..KKK....KKK....",
};
// clang-format on

// clang-format off
constexpr std::string_view kCatB[] = {
    "................",
    "................",
    "................",
    "................",
    ".KK......KK.....",
    ".KOK....KOK.....",
    ".KOOKKKKOOK.....",
    ".KOOOOOOOOK.....",
    ".KOKKOOKKOK.....",
    ".KOOOppOOOK.....",
    ".KOWWKKWWOK.....",
    "..KOWWWWOK......",
    "...KKOOKK.......",
    "..KOOOWWOOK.....",
    ".KOONOWWONOK....",
    ".KOOONWWNOOK....",
    ".KONOOWWOONK....",
    ".KOOOOWWOOOK....",
    ".KONOOWWOONK....",
    ".KOOOOWWOOOK....",
    ".KOOKOOOOKOOKKKK",
    ".KOWKOOOOKWOKOOK",
    ".KWWWKKKKWWWKKK.",
    "..KKK....KKK....",
};
// clang-format on

// clang-format off
constexpr std::string_view kBirdA[] = {
    "................",
    "................",
    "................",
    "...........KK...",
    "..........KBBK..",
    ".........KBBBK..",
    "......KKKKBBK...",
    ".....KBBBBBBK...",
    "....KBWKBBBBK...",
    "....KBKKBBBBBK..",
    "..KKKBBBBBBBBK..",
    ".KYYKCCBBBBBBBK.",
    "..KKKCCCBBBBBBBK",
    "....KCCCCBBBBBK.",
    "....KCCCCCBBBK..",
    ".....KCCCCCBK...",
    "......KKKKKK....",
    ".......K..K.....",
    "......OO.OO.....",
    "................",
    "................",
    "................",
    "................",
    "................",
};
// clang-format on

// clang-format off
constexpr std::string_view kBirdB[] = {
    "................",
    "................",
    "................",
    "................",
    "................",
    "................",
    "......KKKK......",
    ".....KBBBBK.....",
    "....KBWKBBBK....",
    "....KBKKBBBBK...",
    "..KKKBBBBBBBBK..",
    ".KYYKCCBbbbbBBK.",
    "..KKKCCCBbbbbbBK",
    "....KCCCCBbbbBK.",
    "....KCCCCCBBBK..",
    ".....KCCCCCBK...",
    "......KKKKKK....",
    ".......K..K.....",
    "......OO.OO.....",
    "................",
    "................",
    "................",
    "................",
    "................",
};
// clang-format on

// ---------------------------------------------------------------------------
// Monty's four dance poses for the About box.

// clang-format off
constexpr std::string_view kDance0[] = {
    "...KK......KK...",
    "...KYK....KYK...",
    "....KYK..KYK....",
    "......KKKK......",
    "G....KLGGGK....G",
    "K...KLGGGGGK...K",
    "K..KLWWGGWWGK..K",
    "K..KLWKGGWKGK..K",
    ".KKLGWKGGWKGgKK.",
    "..KLGGGGGGGGgK..",
    "..KLGKKKKKKGgK..",
    "..KLGKWRRWKGgK..",
    "..KLGKRRRRKGgK..",
    "...KgGKKKKGgK...",
    "....KggggggK....",
    ".....KKKKKK.....",
    ".....KGKKGK.....",
    "....KGK..KGK....",
    "....KGK..KGK....",
    "...KGK....KGK...",
    "..KYYYK..KYYYK..",
    "..KKKKK..KKKKK..",
    "................",
    "................",
};
// clang-format on

// clang-format off
constexpr std::string_view kDance1[] = {
    "...KK......KK...",
    "...KYK....KYK...",
    "....KYK..KYK....",
    "......KKKK......",
    "G....KLGGGK.....",
    "K...KLGGGGGK....",
    "K..KLWWGGWWGK...",
    "K..KLKWGGKWGK...",
    ".KKLGKWGGKWGgK..",
    "..KLGGGGGGGGgKK.",
    "..KLGKKKKKKGgK.K",
    "..KLGKWRRWKGgK.K",
    "..KLGGKKKKGGgK.G",
    "...KgGGGGGGgK...",
    "....KggggggK....",
    ".....KKKKKK.....",
    ".....KGKKGK.....",
    ".....KGK.KGKKK..",
    ".....KGK..KGGYK.",
    ".....KGK...KYYK.",
    "....KYYYK...KK..",
    "....KKKKK.......",
    "................",
    "................",
};
// clang-format on

// clang-format off
constexpr std::string_view kDance2[] = {
    "...KK......KK...",
    "...KYK....KYK...",
    "....KYK..KYK....",
    "......KKKK......",
    ".....KLGGGK....G",
    "....KLGGGGGK...K",
    "...KLWWGGWWGK..K",
    "...KLWKGGWKGK..K",
    "..KLGWKGGWKGgKK.",
    ".KKLGGGGGGGGgK..",
    "K.KLGKKKKKKGgK..",
    "K.KLGKWRRWKGgK..",
    "G.KLGGKKKKGGgK..",
    "...KgGGGGGGgK...",
    "....KggggggK....",
    ".....KKKKKK.....",
    ".....KGKKGK.....",
    "..KKKGK.KGK.....",
    ".KYGGK..KGK.....",
    ".KYYK...KGK.....",
    "..KK...KYYYK....",
    ".......KKKKK....",
    "................",
    "................",
};
// clang-format on

// clang-format off
constexpr std::string_view kDance3[] = {
    "................",
    "................",
    "...KK......KK...",
    "...KYK....KYK...",
    "....KYK..KYK....",
    "......KKKK......",
    ".....KLGGGK.....",
    "....KLGGGGGK....",
    "...KLWWGGWWGK...",
    "...KLKKGGKKGK...",
    "G.KLGWWGGWWGgK.G",
    "KKKLGGGGGGGGgKKK",
    "..KLGKKKKKKGgK..",
    "..KLGKWRRWKGgK..",
    "..KLGGKRRKGGgK..",
    "...KgGGKKGGgK...",
    "....KggggggK....",
    ".....KKKKKK.....",
    "....KGK..KGK....",
    "...KGK....KGK...",
    "..KYYYK..KYYYK..",
    "..KKKKK..KKKKK..",
    "................",
    "................",
};
// clang-format on

// ---------------------------------------------------------------------------
// Monty's face: the window icon, and the head of his portrait.

// clang-format off
constexpr std::string_view kMontyFace[] = {
    "....KK....................KK....",
    "....KYK..................KYK....",
    ".....KYK................KYK.....",
    ".....KYYK..............KYYK.....",
    "......KYYK............KYYK......",
    ".......KYK............KYK.......",
    "........KKKKKKKKKKKKKKKK........",
    ".......KLLGGGGGGGGGGGGggK.......",
    "......KLLGGGGGGGGGGGGGGggK......",
    ".....KLLGGGGGGGGGGGGGGGGggK.....",
    "....KLLGGGGGGGGGGGGGGGGGGggK....",
    "...KLLGGGKKKGGGGGGGGKKKGGGggK...",
    "..KLLGGGKWWWKGGGGGGKWWWKGGGggK..",
    ".KLLGGGKWWWWWKGGGGKWWWWWKGGGggK.",
    ".KLLGGGKWWKKWKGGGGKWKKWWKGGGggK.",
    ".KLLGGGKWWKKWKGGGGKWKKWWKGGGggK.",
    ".KLLGGGKWWWWWKGGGGKWWWWWKGGGggK.",
    ".KLLGGGGKWWWKGGGGGGKWWWKGGGGggK.",
    ".KLLGGGGGKKKGGGGGGGGKKKGGGGGggK.",
    ".KLLGGGGGGGGGGGGGGGGGGGGGGGGggK.",
    ".KLLGGGGGGGGGGGGGGGGGGGGGGGGggK.",
    ".KLLGGGKKKKKKKKKKKKKKKKKKGGGggK.",
    ".KLLGGKWWRRRRRRRRRRRRRRWWKGGggK.",
    "..KLLGKRWRRRRRRRRRRRRRRWRKGggK..",
    "..KLLGGKRRRRRppppppRRRRRKGGggK..",
    "...KLLGGKKKKKKKKKKKKKKKKGGggK...",
    "...KLLGGGGGGGGGGGGGGGGGGGGggK...",
    "....KLLGGGGGGGGGGGGGGGGGGggK....",
    ".....KLGGGGGGGGGGGGGGGGGGgK.....",
    "......KKGGGGGGGGGGGGGGGGKK......",
    "........KKKKKKKKKKKKKKKK........",
    "................................",
};
// clang-format on

// Monty's shoulders and bow tie, below his face in the portrait.
// clang-format off
constexpr std::string_view kPortraitBody[] = {
    "........KLGGGGGGGGGGGGgK........",
    "......KKLLGGKKKGGKKKGGggKK......",
    "....KKLLGGGGKRRKKRRKGGGGggKK....",
    "...KLLGGGGGGKRRKKRRKGGGGGGggK...",
    "..KLLGGGGGGGKKKGGKKKGGGGGGGggK..",
    ".KLLGGGGGGGGGGGGGGGGGGGGGGGGggK.",
    ".KLLGGGGGGGGGGGGGGGGGGGGGGGGggK.",
    "KLLGGGGGGGGGGGGGGGGGGGGGGGGGGggK",
    "KLLGGGGGGGGGGGGGGGGGGGGGGGGGGggK",
    "KLLGGGGGGGGGGGGGGGGGGGGGGGGGGggK",
};
// clang-format on

// ---------------------------------------------------------------------------
// Bottom-row button pictures, at half size.

// clang-format off
constexpr std::string_view kTextWindow[] = {
    "....................",
    ".KKKKKKKKKKKKKKKKKK.",
    ".KEEEEEEEEEEEEEEEEK.",
    ".KEKKKKKKKKKKKKKKEK.",
    ".KEKbbbbbbbbbbbbKEK.",
    ".KEKbWWbWbWWWbbbKEK.",
    ".KEKbbbbbbbbbbbbKEK.",
    ".KEKbWWWbWWbWWbbKEK.",
    ".KEKbbbbbbbbbbbbKEK.",
    ".KEKbWbWWWWbbbbbKEK.",
    ".KEKbbbbbbbbbbYbKEK.",
    ".KEKbbbbbbbbbYYYKEK.",
    ".KEKKKKKKKKKKKKKKEK.",
    ".KEEEEEEEEEEEEEEEEK.",
    ".KKKKKKKKKKKKKKKKKK.",
    "....................",
};
// clang-format on

// clang-format off
constexpr std::string_view kGiftBox[] = {
    "....................",
    ".....KKK....KKK.....",
    "....KYYYK..KYYYK....",
    "....KYKKYKKYKKYK....",
    ".....KKYYYYYYKK.....",
    "..KKKKKKKYYKKKKKKK..",
    "..KRRRRRRYYRRRRRRK..",
    "..KRRRRRRYYRRRRRRK..",
    "..KKKKKKKYYKKKKKKK..",
    "...KRRRRRYYRRRRrK...",
    "...KRRRRRYYRRRRrK...",
    "...KRRRRRYYRRRRrK...",
    "...KRRRRRYYRRRRrK...",
    "...KrrrrrYyrrrrrK...",
    "...KKKKKKKKKKKKKK...",
    "....................",
};
// clang-format on

// clang-format off
constexpr std::string_view kPortal[] = {
    ".........Y..........",
    "....Y...........Y...",
    ".......KKKKKK.......",
    ".....KKPPPPPPKK.....",
    "....KPPBBBBBBPPK....",
    "...KPBBCCCCCCBBPK.Y.",
    "...KPBCCWWWWCCBPK...",
    "...KPBCWWWWWWCBPK...",
    "...KPBCWWWWWWCBPK...",
    ".Y.KPBCCWWWWCCBPK...",
    "...KPBBCCCCCCBBPK...",
    "....KPPBBBBBBPPK....",
    ".....KKPPPPPPKK.....",
    ".......KKKKKK....Y..",
    "...Y................",
    "..........Y.........",
};
// clang-format on

// clang-format off
constexpr std::string_view kWindows[] = {
    "....................",
    "KKKKKKKKKKKK........",
    "KBBBBBBBBBBK........",
    "KBWBBBBBBBBK........",
    "KKKKKKKKKKKK........",
    "KWWWWWWWWWWK........",
    "KWWWKKKKKKKKKKKKKKK.",
    "KWWWKRRRRRRRRRRRRRK.",
    "KWWWKRWRRRRRRRRRRRK.",
    "KWWWKKKKKKKKKKKKKKK.",
    "KKKKKWWWWWWWWWWWWWK.",
    "....KWEEEEEEEEEEEWK.",
    "....KWEEEEEEEEWWWWK.",
    "....KWWWWWWWWWWWWWK.",
    "....KKKKKKKKKKKKKKK.",
    "....................",
};
// clang-format on

// clang-format off
constexpr std::string_view kArrow[] = {
    "....................",
    "..........KK........",
    "..........KLK.......",
    "..........KGLK......",
    "..KKKKKKKKKGGLK.....",
    "..KLLLLLLLLLGGLK....",
    "..KGGGGGGGGGGGGLK...",
    "..KGGGGGGGGGGGGGGK..",
    "..KGGGGGGGGGGGGGgK..",
    "..KggggggggggggggK..",
    "..KKKKKKKKKKgggK....",
    "..........KggK......",
    "..........KgK.......",
    "..........KK........",
    "....................",
    "....................",
};
// clang-format on

// clang-format off
constexpr std::string_view kNotes[] = {
    "....................",
    ".......KKKKKKKKKKKK.",
    ".......KYYYYYYYYYYK.",
    ".......KYYKKKKKKYYK.",
    ".......KYK......KYK.",
    ".......KYK......KYK.",
    ".......KYK......KYK.",
    ".......KYK......KYK.",
    ".......KYK......KYK.",
    "...KKKKKYK..KKKKKYK.",
    "..KYYYYYYK.KYYYYYYK.",
    ".KYYYYYYYKKYYYYYYYK.",
    ".KYYYYYYyKKYYYYYYyK.",
    "..KyyyyyK..KyyyyyK..",
    "...KKKKK....KKKKK...",
    "....................",
};
// clang-format on

// clang-format off
constexpr std::string_view kChain[] = {
    "....................",
    ".........KKKKKK.....",
    "........KAEEEEAK....",
    ".......KAKKKKKKAK...",
    ".......KEK....KAK...",
    "...KKKKKEKK...KAK...",
    "..KAEEEKEEAK..KAK...",
    ".KAKKKKKEKKAKKAAK...",
    ".KEK...KAEEEKEAK....",
    ".KEK....KKKKKKK.....",
    ".KAK.....KAK........",
    ".KAK.....KAK........",
    ".KAKKKKKKAK.........",
    "..KAAAAAAK..........",
    "...KKKKKK...........",
    "....................",
};
// clang-format on

// clang-format off
constexpr std::string_view kBook[] = {
    "....................",
    "....................",
    "..KKKKKK....KKKKKK..",
    ".KWWWWWWKKKKWWWWWWK.",
    ".KWKKKKWWKKWWKKKKWK.",
    ".KWWWWWWWKKWWWWWWWK.",
    ".KWKKKKKWKKWKKKKKWK.",
    ".KWWWWWWWKKWWWWWWWK.",
    ".KWKKKWWWKKWKKKKWWK.",
    ".KWWWWWWWKKWWWWWWWK.",
    ".KWKKKKKWKKWKKKWWWK.",
    ".KWWWWWWWKKWWWWWWWK.",
    ".KNNNNNNNKKNNNNNNNK.",
    "..KKKKKKKNNKKKKKKK..",
    ".........KK.........",
    "....................",
};
// clang-format on

struct ButtonPicture {
    // Object name of the bottom-row button. BottomRowPicture compares it exactly with the name it
    // is given.
    std::string_view control;
    // A half-size table of 20 x 16 characters, doubled to 40 x 32 when built.
    Rows rows;
    // When set, the table is flipped left to right before doubling.
    bool mirrored;  // "Previous" points the other way from "Next..."
};

// Command27 and Command37 share the arrow table, the second one flipped. A lookup takes the first
// entry whose name matches.
constexpr ButtonPicture kButtonPictures[] = {
    {"Command1", kTextWindow, false}, {"Command2", kGiftBox, false}, {"Command24", kPortal, false},
    {"Command26", kWindows, false},   {"Command27", kArrow, false},  {"Command37", kArrow, true},
    {"Command38", kNotes, false},     {"Link", kChain, false},       {"Command49", kBook, false},
};

// ---------------------------------------------------------------------------
// The splash scene: a dusk sky with stars and a moon over two rows of hills,
// a brick ground with grass, two floating ledges for the upper sprites, and
// the title in a pixel font. The scene is laid out in cells of 4 x 4 pixels.

constexpr int kCell = 4;
// Each cell is one pixel of SceneCells' image, so every column and row below counts cells, not
// screen pixels.
constexpr int kSceneColumns = 158;  // 632 pixels, cut to 631
constexpr int kSceneRows = 77;      // 308 pixels
// Top row of the ground strip: grass in rows 62 and 63, bricks from row 64 to the last row, 76.
// Once enlarged, row 62 starts at pixel 248.
constexpr int kGroundRow = 62;      // the lower sprites stand here

// A band's colour applies from firstRow down until the next band's firstRow.
struct SkyBand {
    int firstRow;
    QRgb rgb;
};

// SkyAt keeps the last band whose firstRow is at or above the row, so bands must stay in ascending
// order and the first must start at row 0. From row 48 down the sky is the last band's colour
// wherever hills do not cover it.
constexpr SkyBand kSkyBands[] = {
    {0, 0xff141432},  {12, 0xff1e1e46}, {22, 0xff2c2458}, {30, 0xff44306a},
    {37, 0xff6a3c74}, {43, 0xff964a78}, {48, 0xffc2607a},
};

// Columns are inclusive, so each ledge is 12 cells wide. row is the ledge's top grass row, and
// PaintGroundRow fills the ledge down to row + 3.
struct Ledge {
    int firstColumn;
    int lastColumn;
    int row;
};

// Under the upper corner sprites.
constexpr Ledge kLedges[] = {{8, 19, 16}, {136, 147, 16}};

constexpr QRgb kFarHills = 0xff3a3060;
constexpr QRgb kNearHills = 0xff1e4a3c;
// Used only for the single top row of the near hills, giving them a lit rim.
constexpr QRgb kNearHillsEdge = 0xff2e6a50;
constexpr QRgb kGrassLight = 0xff5ad25a;
constexpr QRgb kGrass = 0xff2a9a3a;
constexpr QRgb kBrick = 0xff9c6432;
constexpr QRgb kMortar = 0xff5a3a1e;
constexpr QRgb kMoon = 0xfffff0b4;
constexpr QRgb kStar = 0xfffff8e0;
// Colour of the four arms around a twinkling star.
constexpr QRgb kTwinkle = 0xff8c8cb4;

// Walks the bands in order. Each band whose firstRow is at or above the row replaces the colour
// and remembers the colour it replaced. For row 12, column 0, band 12 applies, the row is its
// first and (0 + 12) is even, so the pixel takes band 0's colour. Column 1 keeps band 12's colour,
// and row 13 is band 12 all across.
QRgb SkyAt(int column, int row) {
    QRgb colour = kSkyBands[0].rgb;
    QRgb above = colour;
    for (const SkyBand& band : kSkyBands) {
        if (row >= band.firstRow) {
            above = colour;
            colour = band.rgb;
            // The first row of a band is a checkerboard of it and the band
            // above, so the bands meet without a hard edge.
            if (row == band.firstRow && row > 0 && (column + row) % 2 == 0) {
                colour = above;
            }
        }
    }
    return colour;
}

// A baseline of row 45 moved by two sine waves of amplitude 4 and 2, rounded, so the far hilltops
// lie between rows 39 and 51. At column 0 the result is 45 + lround(2 sin 1) = 45 + 2 = 47.
int FarHillTop(int column) {
    return 45 + static_cast<int>(
                    std::lround(4 * std::sin(column * 0.07) + 2 * std::sin(column * 0.19 + 1)));
}

// The near hills use a baseline of 53 and amplitudes 3 and 2, so their tops lie between rows 48
// and 58, always above kGroundRow. At column 0, 3 sin 2 is about 2.73 and rounds to 3, giving row
// 56.
int NearHillTop(int column) {
    return 53 + static_cast<int>(
                    std::lround(3 * std::sin(column * 0.05 + 2) + 2 * std::sin(column * 0.13)));
}

// Rows count from the first brick row. Every course is three rows, two of brick then one of
// mortar. A vertical mortar line falls every 8 columns, shifted by 4 on odd courses so the joints
// stagger. For example, row 4 is in course 1 with offset 4, so column 4 is mortar because (4 + 4)
// % 8 is 0, while column 0 is brick.
QRgb BrickAt(int column, int row) {
    const int course = row / 3;
    const int offset = (course % 2 == 0) ? 0 : 4;
    const bool mortar = row % 3 == 2 || (column + offset) % 8 == 0;
    return mortar ? kMortar : kBrick;
}

// The 80 stars land in rows 0 to 35, above the highest possible hilltop at row 39, so hills never
// hide them; the moon, painted afterwards, can.
void PaintStars(QImage& scene) {
    // A fixed sequence, so the sky is the same every run.
    std::uint32_t state = 0x2545F491u;
    auto next = [&state](int bound) {
        // A linear congruential step. uint32_t arithmetic wraps modulo 2^32, and the low 8 bits
        // are dropped before the remainder picks a value from 0 to bound - 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(bound));
    };
    for (int i = 0; i < 80; ++i) {
        const int column = next(kSceneColumns);
        const int row = next(36);
        scene.setPixel(column, row, kStar);
        // i % 9 == 0 picks stars 0, 9 and so on up to 72, nine in all. The checks keep the left,
        // right and upper arms inside the image. The lower arm needs none because row is at most
        // 35.
        if (i % 9 == 0 && column > 0 && column + 1 < kSceneColumns && row > 0) {
            // Every ninth star twinkles as a small cross.
            scene.setPixel(column - 1, row, kTwinkle);
            scene.setPixel(column + 1, row, kTwinkle);
            scene.setPixel(column, row - 1, kTwinkle);
            scene.setPixel(column, row + 1, kTwinkle);
        }
    }
}

// The lit disc is centred on cell (116, 11) and the bite on (119, 9), both of radius 6. A pixel is
// moon when it is inside the first disc and strictly outside the second. Cell (110, 11), for
// instance, is 6 from the centre and sqrt(85) from the bite, so it is lit, while (119, 9) is the
// bite's centre and stays sky. The loops cover rows 5 to 17 and columns 110 to 122, all inside the
// scene.
void PaintMoon(QImage& scene) {
    // A crescent: a disc with a second, offset disc taken out of it.
    constexpr int kX = 116, kY = 11, kRadius = 6;
    for (int row = kY - kRadius; row <= kY + kRadius; ++row) {
        for (int column = kX - kRadius; column <= kX + kRadius; ++column) {
            const int dx = column - kX, dy = row - kY;
            const int cx = column - (kX + 3), cy = row - (kY - 2);
            if (dx * dx + dy * dy <= kRadius * kRadius && cx * cx + cy * cy > kRadius * kRadius) {
                scene.setPixel(column, row, kMoon);
            }
        }
    }
}

// Fills columns first to last from row top to row bottom, both inclusive. The top row is light
// grass; the next row is light grass on every third column and darker grass elsewhere; bricks
// follow. Brick rows are counted from top + 2, so each strip's courses start fresh. A ledge gets
// only brick rows 0 and 1 of a course, so it shows no horizontal mortar.
void PaintGroundRow(QImage& scene, int first, int last, int top, int bottom) {
    for (int column = first; column <= last; ++column) {
        scene.setPixel(column, top, kGrassLight);
        scene.setPixel(column, top + 1, (column % 3 == 0) ? kGrassLight : kGrass);
        for (int row = top + 2; row <= bottom; ++row) {
            scene.setPixel(column, row, BrickAt(column, row - top - 2));
        }
    }
}

// Paints back to front: sky, far hills, near hills, then stars and moon over the sky, and finally
// the full-width ground and the two ledges over everything. Near hills are tested after far hills,
// so they win wherever both reach a row.
QImage SceneCells() {
    QImage scene(kSceneColumns, kSceneRows, QImage::Format_ARGB32);
    for (int row = 0; row < kSceneRows; ++row) {
        for (int column = 0; column < kSceneColumns; ++column) {
            QRgb colour = SkyAt(column, row);
            if (row >= FarHillTop(column)) {
                colour = kFarHills;
            }
            const int nearTop = NearHillTop(column);
            if (row >= nearTop) {
                colour = row == nearTop ? kNearHillsEdge : kNearHills;
            }
            scene.setPixel(column, row, colour);
        }
    }
    PaintStars(scene);
    PaintMoon(scene);
    PaintGroundRow(scene, 0, kSceneColumns - 1, kGroundRow, kSceneRows - 1);
    for (const Ledge& ledge : kLedges) {
        PaintGroundRow(scene, ledge.firstColumn, ledge.lastColumn, ledge.row, ledge.row + 3);
    }
    return scene;
}

// The title's pixel font: five columns by eight rows, '#' inked.
struct Glyph {
    char letter;
    // Eight rows of five characters; only '#' inks a cell.
    std::string_view rows[8];
};

// Holds just the letters of kTitle. 'g' uses its eighth row for the descender, and the other
// letters leave it blank.
constexpr Glyph kTitleFont[] = {
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#", "....."}},
    {'e', {".....", ".....", ".###.", "#...#", "#####", "#....", ".###.", "....."}},
    {'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "....."}},
    {'m', {".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#", "....."}},
    {'o', {".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###.", "....."}},
    {'n', {".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#", "....."}},
    {'g', {".....", ".....", ".####", "#...#", "#...#", ".####", "....#", ".###."}},
    {'r', {".....", ".....", "#.##.", "##..#", "#....", "#....", "#....", "....."}},
};

constexpr std::string_view kTitle = "Hexmonger";
constexpr int kTitleCell = 8;  // pixels per font cell
// Pixel row of the title's top font cell in the enlarged, cropped background.
constexpr int kTitleTop = 84;

// Linear search. A letter without a glyph gives nullptr, which TitleInked treats as no ink.
const Glyph* GlyphOf(char letter) {
    for (const Glyph& glyph : kTitleFont) {
        if (glyph.letter == letter) {
            return &glyph;
        }
    }
    return nullptr;
}

// Maps a title-grid cell to its letter: each letter takes six columns, five of glyph and one of
// gap. Column 13, row 3 is letter 2, 'x', glyph column 1, which is '#' in that row, so it is
// inked. Column 17 is a gap and is never inked. Cells outside the eight rows, left of column 0 or
// past the last letter return false.
bool TitleInked(int column, int row) {
    if (row < 0 || row >= 8 || column < 0) {
        return false;
    }
    const std::size_t letter = static_cast<std::size_t>(column / 6);
    const int within = column % 6;
    if (letter >= kTitle.size() || within == 5) {
        return false;
    }
    const Glyph* glyph = GlyphOf(kTitle[letter]);
    return glyph != nullptr && glyph->rows[row][static_cast<std::size_t>(within)] == '#';
}

void PaintTitle(QPainter& painter, int clientWidth) {
    // Nine letters of six columns, minus the trailing gap, give 53 columns, or 424 pixels at 8 per
    // cell. Centred in 619 pixels, left is (619 - 424) / 2 = 97 after integer division.
    const int columns = static_cast<int>(kTitle.size()) * 6 - 1;
    const int left = (clientWidth - columns * kTitleCell) / 2;
    // Screen rectangle of one title-grid cell.
    auto cell = [&](int column, int row) {
        return QRect(left + column * kTitleCell, kTitleTop + row * kTitleCell, kTitleCell,
                     kTitleCell);
    };
    // Three passes: a drop shadow, a dark rim around the letters, then the
    // ink itself, shading from pale yellow at the top to orange below.
    constexpr int kRim = 3;
    // Pass 0 paints the shadow and pass 1 the rim. Each inked cell is grown by kRim on every side,
    // and the shadow is also shifted kRim + 2 = 5 pixels right and down. The shadow goes first so
    // the rim covers it where they overlap, and the ink pass comes last over both.
    for (int pass = 0; pass < 2; ++pass) {
        const QColor colour = pass == 0 ? QColor(0x0a, 0x0a, 0x14) : QColor(0x1c, 0x1c, 0x28);
        const int offset = pass == 0 ? kRim + 2 : 0;
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < columns; ++column) {
                if (TitleInked(column, row)) {
                    painter.fillRect(cell(column, row)
                                         .adjusted(-kRim, -kRim, kRim, kRim)
                                         .translated(offset, offset),
                                     colour);
                }
            }
        }
    }
    for (int row = 0; row < 8; ++row) {
        // Green and blue fall by 15 per row: row 0 is (255, 240, 140) and row 7 is (255, 135, 35).
        const QColor ink = QColor::fromRgb(255, 240 - row * 15, 140 - row * 15);
        for (int column = 0; column < columns; ++column) {
            if (TitleInked(column, row)) {
                // The bevel strip drawn next keeps only the top 2 of the cell's 8 pixel rows,
                // because its bottom edge moves up by kTitleCell - 2 = 6.
                painter.fillRect(cell(column, row), ink);
                // A lighter top edge gives each cell a bevel.
                painter.fillRect(cell(column, row).adjusted(0, 0, 0, -(kTitleCell - 2)),
                                 ink.lighter(115));
            }
        }
    }
}

// Draws the text twice, both times centred in box: first in near-black, offset 2 pixels right and
// down as a shadow, then in pale cream in place. If the named family is not installed, Qt's font
// matching substitutes another.
void PaintCaption(QPainter& painter, const QRect& box, const QString& text, int pixelSize) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x0a, 0x0a, 0x14));
    painter.drawText(box.translated(2, 2), Qt::AlignCenter, text);
    painter.setPen(QColor(0xff, 0xf8, 0xe0));
    painter.drawText(box, Qt::AlignCenter, text);
}

// The cell scene, 158 x 77, is enlarged 4 times to 632 x 308 and copied from the top-left corner
// to kSplashBackgroundSize; the title and captions are then drawn over the finished scene.
// Captions are centred on the 619-pixel client width: the subtitle in a band from y 160 to 185,
// the version from y 272 to 293.
QImage BuildSplashBackground() {
    const QImage cells = SceneCells();
    QImage image = Enlarged(cells, kCell).copy(QRect(QPoint(0, 0), kSplashBackgroundSize));
    // The window shows 619 x 306 pixels of the picture; centre on that.
    constexpr int kClientWidth = 619;
    QPainter painter(&image);
    PaintTitle(painter, kClientWidth);
    PaintCaption(painter, QRect(0, 160, kClientWidth, 26),
                 QStringLiteral("The Control Code Generator"), 18);
    PaintCaption(painter, QRect(0, 272, kClientWidth, 22), QStringLiteral("Version 1.21.0"), 13);
    return image;
}

// Fills the image with the palette's light blue, then draws the 32 x 32 face from y 3 and the 32 x
// 10 body from y 34. The face's last row, at y 34, is all transparent, so the body shows there
// unbroken. Transparent pixels in both tables let the blue show through.
QImage BuildPortrait() {
    QImage image(kPortraitSize, QImage::Format_ARGB32);
    image.fill(InkOf('C'));
    QPainter painter(&image);
    painter.drawImage(0, 3, FromRows(kMontyFace));
    painter.drawImage(0, 34, FromRows(kPortraitBody));
    return image;
}

// Converts each cached image to a pixmap, so index i of the result matches index i of the input.
template <std::size_t N>
std::array<QPixmap, N> Pixmaps(const std::array<QImage, N>& images) {
    std::array<QPixmap, N> pixmaps;
    for (std::size_t i = 0; i < N; ++i) {
        pixmaps[i] = QPixmap::fromImage(images[i]);
    }
    return pixmaps;
}

}  // namespace

// The pictures are kept as images, which need no GUI to be released at exit;
// each call turns them into pixmaps, which is cheap at these sizes.

QIcon WindowIcon() {
    // The face image is built on the first call only. The icon gets the 32 x 32 face and a doubled
    // 64 x 64 copy, and QIcon picks between them by the size asked for.
    static const QImage face = FromRows(kMontyFace);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(face));
    icon.addPixmap(QPixmap::fromImage(Enlarged(face, 2)));
    return icon;
}

QPixmap BottomRowPicture(std::string_view control) {
    // All nine images are built together on the first call, whatever control is asked for. A table
    // marked mirrored is flipped left to right, and each one is then doubled from 20 x 16 to 40 x
    // 32.
    static const std::array<QImage, std::size(kButtonPictures)> images = [] {
        std::array<QImage, std::size(kButtonPictures)> built;
        for (std::size_t i = 0; i < built.size(); ++i) {
            const QImage half = FromRows(kButtonPictures[i].rows);
            built[i] = Enlarged(kButtonPictures[i].mirrored ? half.mirrored(true, false) : half, 2);
        }
        return built;
    }();
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (kButtonPictures[i].control == control) {
            return QPixmap::fromImage(images[i]);
        }
    }
    // A name with no entry gets a null pixmap.
    return QPixmap();
}

QPixmap SplashBackground() {
    // Built once, so later calls skip the painting and only convert.
    static const QImage image = BuildSplashBackground();
    return QPixmap::fromImage(image);
}

// Index order is Monty walking (0, 1), robot (2, 3), cat (4, 5) and bird (6, 7). Each pair holds
// the two frames of one sprite, all 16 x 24.
std::array<QPixmap, 8> SplashSprites() {
    static const std::array<QImage, 8> images = {
        FromRows(kMontyWalkA), FromRows(kMontyWalkB), FromRows(kRobotA), FromRows(kRobotB),
        FromRows(kCatA),       FromRows(kCatB),       FromRows(kBirdA),  FromRows(kBirdB),
    };
    return Pixmaps(images);
}

// Frames 0 to 3 in table order, 16 x 24 each, built on the first call.
std::array<QPixmap, 4> DanceFrames() {
    static const std::array<QImage, 4> images = {
        FromRows(kDance0),
        FromRows(kDance1),
        FromRows(kDance2),
        FromRows(kDance3),
    };
    return Pixmaps(images);
}

QPixmap Portrait() {
    // Built once by BuildPortrait; every call returns a new pixmap of the same image.
    static const QImage image = BuildPortrait();
    return QPixmap::fromImage(image);
}

}  // namespace hexmonger::pictures
