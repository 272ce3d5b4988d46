#include "core/ccscript/CommandTable.h"

#include <algorithm>
#include <array>

namespace hexmonger::ccscript {

namespace {

// Rows written from lib/std.ccs of CCScript's compiler (ccscript_legacy at
// 80a03df, the commit CoilSnake builds with), in its order; the number is
// the line of the definition there. Bodies that span several lines there
// are written on one.
constexpr std::array<CommandRow, 123> kRows{{
    {"_asmptr", "loc,target", R"({ ROMTBL[loc, 1, 1] = short [0] target ROMTBL[loc, 6, 1] = short [1] target })", 14},
    {"sprite_link", "tptnum,target", R"({ ROMTBL[0xCF898E, 0x11, tptnum] = target })", 21},
    {"newgame_location", "x,y", R"({ ROM[0xC1FE9E] = short x ROM[0xC1FE9B] = short y })", 26},
    {"newgame_startup", "target", R"({ _asmptr(0xC1FEA4, target) })", 32},
    {"on_refresh", "target", R"({ _asmptr(0xC06B29, target) })", 37},
    {"on_check", "target", R"({ _asmptr(0xC13BE9, target) })", 42},
    {"setup_music", "music", R"({ ROM[0xC1f04a] = byte music })", 48},
    {"setup_music2", "music", R"({ ROM[0xC1f8fc] = byte music })", 53},
    {"setup_background", "bg", R"({ ROM[0xC0B5F1] = short bg })", 58},
    {"linebreak", "", R"("[00]")", 71},
    {"newline", "", R"("[01]")", 72},
    {"eob", "", R"("[02]")", 74},
    {"wait", "", R"("[13]")", 76},
    {"prompt", "", R"("[14]")", 78},
    {"next", "", R"("[03 00]")", 80},
    {"end", "", R"("[13 02]")", 82},
    {"set", "num", R"("[04 {short num}]")", 84},
    {"unset", "num", R"("[05 {short num}]")", 86},
    {"isset", "num", R"("[07 {short num}]")", 88},
    {"toggle", "num", R"(if isset(num) unset(num) else set(num))", 90},
    {"call", "target", R"("[08 {long target}]")", 92},
    {"goto", "target", R"("[0A {long target}]")", 94},
    {"pause", "len", R"("[10 {byte len}]")", 96},
    {"longpause", "len", R"({ pause(len) pause(len) pause(len) pause(len) pause(len) })", 98},
    {"clearline", "", R"("[12]")", 106},
    {"window_open", "n", R"("[18 01 {byte n}]")", 112},
    {"window_closetop", "", R"("[18 00]")", 114},
    {"window_switch", "n", R"("[18 03 {byte n}]")", 116},
    {"window_closeall", "", R"("[18 04]")", 118},
    {"window_close", "n", R"({ window_switch(n) window_closetop() })", 120},
    {"window_clear", "", R"("[18 06]")", 126},
    {"open_wallet", "", R"("[18 0A]")", 128},
    {"open_hp", "", R"("[1C 04]")", 130},
    {"input", "n", R"("[1F 52 {byte n} 0D 00]")", 137},
    {"arg", "n", R"("[0E {byte n} 0D 01]")", 139},
    {"arg_zero", "", R"({ hasmoney(0xffffffff) swap })", 141},
    {"counter", "n", R"("[0E {byte n}]")", 146},
    {"counter_zero", "", R"({ arg_zero counter(0) })", 148},
    {"counter_is", "n", R"({ ctoarg swap result_is(n) })", 153},
    {"inc", "", R"("[0F]")", 159},
    {"swap", "", R"("[1B 04]")", 161},
    {"ctoarg", "", R"("[0D 01]")", 163},
    {"rtoarg", "", R"("[0D 00]")", 165},
    {"result_is", "n", R"("[0B {byte n}]")", 167},
    {"result_not", "n", R"("[0C {byte n}]")", 169},
    {"store_registers", "", R"("[1B 00]")", 171},
    {"load_registers", "", R"("[1B 01]")", 173},
    {"text_pos", "x,y", R"("[18 05 {byte x} {byte y}]")", 180},
    {"text_color", "n", R"("[1C 00 {byte n}]")", 182},
    {"text_blips", "n", R"("[1F 04 {byte n}]")", 184},
    {"font_normal", "", R"("[1F 30]")", 186},
    {"font_saturn", "", R"("[1F 31]")", 188},
    {"stat", "n", R"("[1C 01 {byte n}]")", 190},
    {"name", "char", R"("[1C 02 {byte char}]")", 192},
    {"itemname", "item", R"("[1C 05 {byte item}]")", 194},
    {"teleportname", "dest", R"("[1C 06 {byte dest}]")", 196},
    {"smash", "", R"("[1C 08 01]  ")", 198},
    {"youwon", "", R"("[1C 08 02]  ")", 200},
    {"number", "n", R"("[1C 0A {long n}]")", 202},
    {"money", "n", R"("[1C 0B {long n}]")", 204},
    {"user", "", R"("[1C 0D]")", 206},
    {"target", "", R"("[1C 0E]")", 208},
    {"delta", "", R"("[1C 0F]")", 210},
    {"psiname", "psi", R"("[1C 12 {byte psi}]")", 212},
    {"give", "character,item", R"("[1D 00 {byte character} {byte item}]")", 218},
    {"take", "character,item", R"("[1D 01 {byte character} {byte item}]")", 220},
    {"full", "character", R"(not "[1D 03 {byte character}]")", 222},
    {"notfull", "char", R"("[1D 03 {byte char}]")", 224},
    {"hasitem", "char,item", R"("[1D 05 {byte char} {byte item}]")", 226},
    {"givemoney", "amt", R"("[1D 08 {short amt}]")", 228},
    {"takemoney", "amt", R"("[1D 09 {short amt}]")", 230},
    {"deposit", "amt", R"("[1D 06 {long amt}]")", 232},
    {"withdraw", "amt", R"("[1D 07 {long amt}]")", 234},
    {"hasmoney", "amt", R"(not "[1D 14 {long amt}]")", 236},
    {"usable", "char,item", R"("[1F 81 {byte char} {byte item}]")", 238},
    {"healall", "", R"({ heal_percent(0xFF, 100) recoverpp_percent(0xFF, 100) })", 245},
    {"inflict", "char,status", R"("[19 05 {byte char} {short status}]")", 250},
    {"heal_percent", "char,n", R"("[1E 00 {byte char} {byte n}]")", 252},
    {"hurt_percent", "char,n", R"("[1E 01 {byte char} {byte n}]")", 254},
    {"heal", "char,n", R"("[1E 02 {byte char} {byte n}]")", 256},
    {"hurt", "char,n", R"("[1E 03 {byte char} {byte n}]")", 258},
    {"recoverpp_percent", "char,n", R"("[1E 04 {byte char} {byte n}]")", 260},
    {"consumepp_percent", "char,n", R"("[1E 05 {byte char} {byte n}]")", 262},
    {"recoverpp", "char,n", R"("[1E 06 {byte char} {byte n}]")", 264},
    {"consumepp", "char,n", R"("[1E 07 {byte char} {byte n}]")", 266},
    {"change_level", "char,n", R"("[1E 08 {byte char} {byte n}]")", 268},
    {"boost_exp", "char,n", R"("[1E 09 {byte char} {byte[0] n} {byte[1] n} {byte[2] n}]")", 270},
    {"boost_iq", "char,n", R"("[1E 0A {byte char} {byte n}]")", 272},
    {"boost_guts", "char,n", R"("[1E 0B {byte char} {byte n}]")", 274},
    {"boost_speed", "char,n", R"("[1E 0C {byte char} {byte n}]")", 276},
    {"boost_vitality", "char,n", R"("[1E 0D {byte char} {byte n}]")", 278},
    {"boost_luck", "char,n", R"("[1E 0E {byte char} {byte n}]")", 280},
    {"sound", "n", R"("[1F 02 {byte n}]")", 286},
    {"music", "n", R"("[1F 00 00 {byte n}]")", 288},
    {"music_stop", "", R"("[1F 01 02]")", 290},
    {"music_resume", "", R"("[1F 03]")", 292},
    {"music_effect", "n", R"("[1F 07 {byte n}]")", 294},
    {"music_switching_off", "", R"("[1F 05]")", 296},
    {"music_switching_on", "", R"("[1F 06]")", 298},
    {"battle", "num", R"({ window_closeall() if "[1F 23 {short num}]" eob })", 306},
    {"warp", "dest", R"("[1F 21 {byte dest}]")", 311},
    {"teleport", "dest,style", R"("[1F 20 {byte dest} {byte style}]")", 313},
    {"anchor_set", "", R"("[1F 68]")", 315},
    {"anchor_warp", "", R"("[1F 69]")", 317},
    {"party_add", "char", R"("[1F 11 {byte char}]")", 319},
    {"party_remove", "char", R"("[1F 12 {byte char}]")", 321},
    {"event", "n", R"("[1F 41 {byte n}]")", 323},
    {"learnpsi", "char,psi", R"("[1F 71 {byte char} {byte psi}]")", 325},
    {"save", "", R"("[1F B0]")", 327},
    {"lock_movement", "num", R"("[1F E5 {byte num}]")", 329},
    {"hotspot_on", "slot,hotspot,target", R"("[1F 66 {byte slot} {byte hotspot} {long target}]")", 331},
    {"hotspot_off", "hotspot", R"("[1F 67 {byte hotspot}]")", 333},
    {"char_direction", "char,dir", R"("[1F 13 {byte char} {byte dir}]")", 341},
    {"sprite_direction", "tpt,dir", R"("[1F 16 {short tpt} {byte dir}]")", 343},
    {"show_party", "effect", R"(show_char(0xFF, effect))", 345},
    {"show_char", "char,style", R"("[1F EC {byte char} {byte style}]")", 347},
    {"show_char_float", "char,float", R"("[1F 1C {byte char} {byte float}]")", 349},
    {"show_sprite_float", "tpt,float", R"("[1F 1A {short tpt} {byte float}]")", 351},
    {"hide_char", "char", R"("[1F EB {byte char} 06]")", 356},
    {"hide_party", "", R"(hide_char(0xFF))", 358},
    {"hide_char_float", "char", R"("[1F 1D {byte char}]")", 360},
    {"hide_sprite", "tpt,effect", R"("[1F 1E {short tpt} {byte effect}]")", 362},
    {"hide_sprite_float", "tpt", R"("[1F 1B {short tpt}]")", 364},
}};

// Rows written from lib/stdarg.ccs of the same compiler, in its order.
constexpr std::array<ConstantRow, 159> kConstants{{
    {"NORTH", 1, 11},
    {"NORTHEAST", 2, 12},
    {"EAST", 3, 13},
    {"SOUTHEAST", 4, 14},
    {"SOUTH", 5, 15},
    {"SOUTHWEST", 6, 16},
    {"WEST", 7, 17},
    {"NORTHWEST", 8, 18},
    {"SND_CURSORBLIP", 1, 24},
    {"SND_CURSORCONFIRM", 2, 25},
    {"SND_CURSORBEEP", 3, 26},
    {"SND_CURSORNAME", 4, 27},
    {"SND_ERRORBEEP", 5, 28},
    {"SND_TEXTBLIP", 7, 29},
    {"SND_DOOROPEN", 8, 30},
    {"SND_DOORCLOSE", 9, 31},
    {"SND_PHONERING", 10, 32},
    {"SND_PHONEPICKUP", 11, 33},
    {"SND_KACHING", 12, 34},
    {"SND_FOOTSTEP", 13, 35},
    {"SND_BEEOOP", 14, 36},
    {"SND_BUZZ", 15, 37},
    {"SND_GIFTOPEN", 16, 38},
    {"SND_LANDING", 17, 39},
    {"SND_STAIRS", 18, 40},
    {"SND_HIGHBUZZ", 19, 41},
    {"SND_LOWBUZZ", 20, 42},
    {"SND_SQUEAKYBUZZ", 21, 43},
    {"SND_TRUMPET", 22, 44},
    {"SND_MUFFLEDBUZZ", 23, 45},
    {"SND_HEROATTACK", 24, 46},
    {"SND_MONSTERATTACK", 25, 47},
    {"SND_BASH", 26, 48},
    {"SND_SHOOT", 27, 49},
    {"SND_PRAYING", 28, 50},
    {"SND_PSI1", 29, 51},
    {"SND_NORMALBASH", 30, 52},
    {"SND_SMASH", 31, 53},
    {"SND_HERODEATH", 32, 54},
    {"SND_ENEMYDEATH", 33, 55},
    {"SND_GIFTOPEN2", 34, 56},
    {"SND_DODGE", 35, 57},
    {"SND_RECOVER", 36, 58},
    {"SND_STATUSRECOVER", 37, 59},
    {"SND_SHIELD1", 38, 60},
    {"SND_SHIELD2", 39, 61},
    {"SND_STATSUP", 40, 62},
    {"SND_STATSDOWN", 41, 63},
    {"SND_HYPNOSIS", 42, 64},
    {"SND_MAGNET", 43, 65},
    {"SND_PARALYSIS", 44, 66},
    {"SND_BRAINSHOCK1", 45, 67},
    {"SND_THUMP", 46, 68},
    {"SND_CRITICAL", 47, 69},
    {"SND_ROCKIN1", 48, 70},
    {"SND_ROCKIN2", 49, 71},
    {"SND_ROCKIN3", 50, 72},
    {"SND_FIRE1", 51, 73},
    {"SND_FIRE2", 52, 74},
    {"SND_FIRE3", 53, 75},
    {"SND_BRAINSHOCK2", 54, 76},
    {"SND_PSI2", 55, 77},
    {"SND_FREEZE1", 56, 78},
    {"SND_FREEZE2", 57, 79},
    {"SND_DEFENSEDOWN1", 58, 80},
    {"SND_DEFENSEDOWN2", 59, 81},
    {"SND_THUNDERMISS", 60, 82},
    {"SND_THUNDERHIT1", 61, 83},
    {"SND_THUNDERHIT2", 62, 84},
    {"SND_THUNDERDAMAGE", 63, 85},
    {"SND_STARSTORM", 64, 86},
    {"SND_FLASH1", 65, 87},
    {"SND_FLASH2", 66, 88},
    {"SND_FLASH3", 67, 89},
    {"SND_EAT", 68, 90},
    {"SND_QUIETBEEP", 69, 91},
    {"SND_MISSILE", 70, 92},
    {"SND_HISS", 71, 93},
    {"SND_STATUSCHANGE", 72, 94},
    {"SND_PING", 73, 95},
    {"SND_THUMP2", 74, 96},
    {"SND_MBR", 75, 97},
    {"SND_MAGNET2", 76, 98},
    {"SND_MAGNET3", 77, 99},
    {"SND_WHIRR", 78, 100},
    {"SND_PARALYSIS2", 79, 101},
    {"SND_BRAINSHOCK3", 80, 102},
    {"SND_DRILL", 81, 103},
    {"SND_SPORES", 82, 104},
    {"SND_AFFLICTED", 83, 105},
    {"SND_KERPOW", 84, 106},
    {"SND_MYSTERIOUS", 85, 107},
    {"SND_WARBLING", 86, 108},
    {"SND_SPROING", 88, 109},
    {"SND_REFUEL", 89, 110},
    {"SND_GIYGASWEAK", 90, 111},
    {"SND_FIRE4", 91, 112},
    {"SND_MUFFLEDBUZZ2", 92, 113},
    {"SND_SHIELDREFLECT", 93, 114},
    {"SND_CHIRP", 94, 115},
    {"SND_BUTTERFLY", 95, 116},
    {"SND_POSSESSED", 96, 117},
    {"SND_STAIRS2", 97, 118},
    {"SND_DRUMS", 98, 119},
    {"SND_STARMASTER", 99, 120},
    {"SND_EDENWARP", 100, 121},
    {"SND_BIRDS", 101, 122},
    {"SND_SPECIALITEM", 102, 123},
    {"SND_LEARNPSI", 103, 124},
    {"SND_CHICKEN", 104, 125},
    {"SND_SPHINX1", 105, 126},
    {"SND_SPHINX2", 106, 127},
    {"SND_SPHINX3", 107, 128},
    {"SND_SPHINX4", 108, 129},
    {"SND_SPHINX5", 109, 130},
    {"SND_PYRAMIDOPEN", 110, 131},
    {"SND_RAPIDKNOCK", 111, 132},
    {"SND_MANIMANI", 113, 133},
    {"SND_CREEPY", 114, 134},
    {"SND_BOXOPEN1", 115, 135},
    {"SND_BOXTAKE", 116, 136},
    {"SND_CHICKEN2", 118, 137},
    {"SND_PSI3", 119, 138},
    {"SND_GUITAR", 120, 139},
    {"SND_BEEP2", 121, 140},
    {"SND_TRUMPETBLAST", 122, 141},
    {"SND_FUNKY", 124, 142},
    {"EVENT_COFFEE", 1, 150},
    {"EVENT_TEA", 2, 151},
    {"EVENT_NAME1", 3, 152},
    {"EVENT_NAME2", 4, 153},
    {"EVENT_TOWNMAP", 7, 154},
    {"EVENT_SSTONE", 9, 155},
    {"EVENT_TITLE", 10, 156},
    {"EVENT_CAST", 11, 157},
    {"EVENT_CREDITS", 12, 158},
    {"TELEPORT_ALPHA", 1, 164},
    {"TELEPORT_BETA", 2, 165},
    {"TELEPORT_OMEGA", 4, 166},
    {"APPEAR", 1, 172},
    {"APPEAR_BLINK", 2, 173},
    {"APPEAR_HORZ", 3, 174},
    {"APPEAR_VERT", 4, 175},
    {"APPEAR_SPRAY", 5, 176},
    {"APPEAR_FASTBLINK", 7, 177},
    {"VANISH_HORZ", 8, 178},
    {"VANISH_VERT", 9, 179},
    {"VANISH_SPRAY", 10, 180},
    {"FLOAT_SURPISE", 1, 186},
    {"FLOAT_RADIO", 2, 187},
    {"FLOAT_EXCLAIM", 3, 188},
    {"FLOAT_BULB", 4, 189},
    {"FLOAT_ZAP", 5, 190},
    {"FLOAT_FLAG", 6, 191},
    {"FLOAT_DRUMMER1", 7, 192},
    {"FLOAT_DRUMMER2", 8, 193},
    {"FLOAT_HEART", 9, 194},
    {"FLOAT_BUSGUY1", 10, 195},
    {"FLOAT_BUSGUY2", 11, 196},
}};

// CCScriptWriter (run by CoilSnake's "Decompile Script") writes this
// definition at the top of every file it makes, and its text refers to
// other blocks with it: [1B 03 {e(data_21.l_0xc683de)}].
constexpr CommandRow kDecompilerAddress{"e", "label", R"("{long label}")", 0};

}  // namespace

// The span views kRows itself rather than a copy, in the order the rows are written.
std::span<const CommandRow> CommandTable() {
    return kRows;
}

const CommandRow* FindCommand(std::string_view name) {
    const auto row = std::find_if(kRows.begin(), kRows.end(),
                                  [name](const CommandRow& r) { return r.name == name; });
    // On a match the pointer addresses an element of the static array, so the caller holds it
    // without owning it.
    return row == kRows.end() ? nullptr : &*row;
}

// Like CommandTable, a view of the static kConstants array in its written order, with no copy
// made.
std::span<const ConstantRow> ConstantTable() {
    return kConstants;
}

// The row's line is 0 because it comes from no line of lib/std.ccs. Being outside kRows, it never
// appears in CommandTable, FindCommand or StandardLibraryText.
const CommandRow& DecompilerAddressCommand() {
    return kDecompilerAddress;
}

// Writes one definition per row, in table order, as "command", the name, an optional parameter
// list and the body. The rows' line field is not used, so line N of the result holds row N, not
// the line the row records.
std::string StandardLibraryText() {
    std::string text;
    for (const CommandRow& row : kRows) {
        text += "command ";
        text += row.name;
        // Parentheses are written only when the row has parameters. "newline" becomes command
        // newline "[01]", while "set" becomes command set(num) "[04 {short num}]", and "give"
        // keeps its comma list as give(character,item).
        if (!row.parameters.empty()) {
            text += "(";
            text += row.parameters;
            text += ")";
        }
        // The single space separates the header from the body whatever the body starts with: a
        // quote, a brace block, "if" or "not".
        text += " ";
        text += row.body;
        // Each row's body is stored on one line, so every definition ends at exactly one newline.
        // Joining multi-line bodies into one line is what makes this hold.
        text += "\n";
    }
    return text;
}

// Writes one "define" line per constant, in table order, and, like StandardLibraryText, ignores
// the line field. The row NORTH with value 1 becomes "define NORTH = 1".
std::string StandardArgumentsText() {
    std::string text;
    for (const ConstantRow& row : kConstants) {
        text += "define ";
        text += row.name;
        text += " = ";
        // std::to_string writes the int32 value in decimal, so SND_FUNKY's 124 comes out as "124".
        text += std::to_string(row.value);
        text += "\n";
    }
    return text;
}

}  // namespace hexmonger::ccscript
