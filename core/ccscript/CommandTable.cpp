#include "core/ccscript/CommandTable.h"

#include <algorithm>
#include <array>

namespace hexmonger::ccscript {

namespace {

// Rows written from lib/std.ccs of CCScript's compiler (the ccscript_legacy
// repository; the same file ships in CoilSnake as
// coilsnake/assets/mobile-sprout/lib/std.ccs, standard library version
// 0.5.1), in its order. Left out are the commands that write to the ROM
// rather than the text (_asmptr, sprite_link, newgame_location,
// newgame_startup, on_refresh, on_check, setup_music, setup_music2,
// setup_background) and those whose body is a condition rather than a plain
// template (toggle, full, hasmoney and, through hasmoney, arg_zero and
// counter_zero, and battle): a call of one of them is "not known here".
constexpr std::array<CommandRow, 109> kRows{{
    {"linebreak", "", R"("[00]")"},
    {"newline", "", R"("[01]")"},
    {"eob", "", R"("[02]")"},
    {"wait", "", R"("[13]")"},
    {"prompt", "", R"("[14]")"},
    {"next", "", R"("[03 00]")"},
    {"end", "", R"("[13 02]")"},
    {"set", "num", R"("[04 {short num}]")"},
    {"unset", "num", R"("[05 {short num}]")"},
    {"isset", "num", R"("[07 {short num}]")"},
    {"call", "target", R"("[08 {long target}]")"},
    {"goto", "target", R"("[0A {long target}]")"},
    {"pause", "len", R"("[10 {byte len}]")"},
    {"longpause", "len", R"(pause(len) pause(len) pause(len) pause(len) pause(len))"},
    {"clearline", "", R"("[12]")"},
    {"window_open", "n", R"("[18 01 {byte n}]")"},
    {"window_closetop", "", R"("[18 00]")"},
    {"window_switch", "n", R"("[18 03 {byte n}]")"},
    {"window_closeall", "", R"("[18 04]")"},
    {"window_close", "n", R"(window_switch(n) window_closetop())"},
    {"window_clear", "", R"("[18 06]")"},
    {"open_wallet", "", R"("[18 0A]")"},
    {"open_hp", "", R"("[1C 04]")"},
    {"input", "n", R"("[1F 52 {byte n} 0D 00]")"},
    {"arg", "n", R"("[0E {byte n} 0D 01]")"},
    {"counter", "n", R"("[0E {byte n}]")"},
    {"inc", "", R"("[0F]")"},
    {"swap", "", R"("[1B 04]")"},
    {"ctoarg", "", R"("[0D 01]")"},
    {"rtoarg", "", R"("[0D 00]")"},
    {"result_is", "n", R"("[0B {byte n}]")"},
    {"result_not", "n", R"("[0C {byte n}]")"},
    {"counter_is", "n", R"(ctoarg swap result_is(n))"},
    {"store_registers", "", R"("[1B 00]")"},
    {"load_registers", "", R"("[1B 01]")"},
    {"text_pos", "x,y", R"("[18 05 {byte x} {byte y}]")"},
    {"text_color", "n", R"("[1C 00 {byte n}]")"},
    {"text_blips", "n", R"("[1F 04 {byte n}]")"},
    {"font_normal", "", R"("[1F 30]")"},
    {"font_saturn", "", R"("[1F 31]")"},
    {"stat", "n", R"("[1C 01 {byte n}]")"},
    {"name", "char", R"("[1C 02 {byte char}]")"},
    {"itemname", "item", R"("[1C 05 {byte item}]")"},
    {"teleportname", "dest", R"("[1C 06 {byte dest}]")"},
    {"smash", "", R"("[1C 08 01]  ")"},
    {"youwon", "", R"("[1C 08 02]  ")"},
    {"number", "n", R"("[1C 0A {long n}]")"},
    {"money", "n", R"("[1C 0B {long n}]")"},
    {"user", "", R"("[1C 0D]")"},
    {"target", "", R"("[1C 0E]")"},
    {"delta", "", R"("[1C 0F]")"},
    {"psiname", "psi", R"("[1C 12 {byte psi}]")"},
    {"give", "character,item", R"("[1D 00 {byte character} {byte item}]")"},
    {"take", "character,item", R"("[1D 01 {byte character} {byte item}]")"},
    {"notfull", "char", R"("[1D 03 {byte char}]")"},
    {"hasitem", "char,item", R"("[1D 05 {byte char} {byte item}]")"},
    {"givemoney", "amt", R"("[1D 08 {short amt}]")"},
    {"takemoney", "amt", R"("[1D 09 {short amt}]")"},
    {"deposit", "amt", R"("[1D 06 {long amt}]")"},
    {"withdraw", "amt", R"("[1D 07 {long amt}]")"},
    {"usable", "char,item", R"("[1F 81 {byte char} {byte item}]")"},
    {"healall", "", R"(heal_percent(0xFF, 100) recoverpp_percent(0xFF, 100))"},
    {"inflict", "char,status", R"("[19 05 {byte char} {short status}]")"},
    {"heal_percent", "char,n", R"("[1E 00 {byte char} {byte n}]")"},
    {"hurt_percent", "char,n", R"("[1E 01 {byte char} {byte n}]")"},
    {"heal", "char,n", R"("[1E 02 {byte char} {byte n}]")"},
    {"hurt", "char,n", R"("[1E 03 {byte char} {byte n}]")"},
    {"recoverpp_percent", "char,n", R"("[1E 04 {byte char} {byte n}]")"},
    {"consumepp_percent", "char,n", R"("[1E 05 {byte char} {byte n}]")"},
    {"recoverpp", "char,n", R"("[1E 06 {byte char} {byte n}]")"},
    {"consumepp", "char,n", R"("[1E 07 {byte char} {byte n}]")"},
    {"change_level", "char,n", R"("[1E 08 {byte char} {byte n}]")"},
    {"boost_exp", "char,n", R"("[1E 09 {byte char} {byte[0] n} {byte[1] n} {byte[2] n}]")"},
    {"boost_iq", "char,n", R"("[1E 0A {byte char} {byte n}]")"},
    {"boost_guts", "char,n", R"("[1E 0B {byte char} {byte n}]")"},
    {"boost_speed", "char,n", R"("[1E 0C {byte char} {byte n}]")"},
    {"boost_vitality", "char,n", R"("[1E 0D {byte char} {byte n}]")"},
    {"boost_luck", "char,n", R"("[1E 0E {byte char} {byte n}]")"},
    {"sound", "n", R"("[1F 02 {byte n}]")"},
    {"music", "n", R"("[1F 00 00 {byte n}]")"},
    {"music_stop", "", R"("[1F 01 02]")"},
    {"music_resume", "", R"("[1F 03]")"},
    {"music_effect", "n", R"("[1F 07 {byte n}]")"},
    {"music_switching_off", "", R"("[1F 05]")"},
    {"music_switching_on", "", R"("[1F 06]")"},
    {"warp", "dest", R"("[1F 21 {byte dest}]")"},
    {"teleport", "dest,style", R"("[1F 20 {byte dest} {byte style}]")"},
    {"anchor_set", "", R"("[1F 68]")"},
    {"anchor_warp", "", R"("[1F 69]")"},
    {"party_add", "char", R"("[1F 11 {byte char}]")"},
    {"party_remove", "char", R"("[1F 12 {byte char}]")"},
    {"event", "n", R"("[1F 41 {byte n}]")"},
    {"learnpsi", "char,psi", R"("[1F 71 {byte char} {byte psi}]")"},
    {"save", "", R"("[1F B0]")"},
    {"lock_movement", "num", R"("[1F E5 {byte num}]")"},
    {"hotspot_on", "slot,hotspot,target", R"("[1F 66 {byte slot} {byte hotspot} {long target}]")"},
    {"hotspot_off", "hotspot", R"("[1F 67 {byte hotspot}]")"},
    {"char_direction", "char,dir", R"("[1F 13 {byte char} {byte dir}]")"},
    {"sprite_direction", "tpt,dir", R"("[1F 16 {short tpt} {byte dir}]")"},
    {"show_party", "effect", R"(show_char(0xFF, effect))"},
    {"show_char", "char,style", R"("[1F EC {byte char} {byte style}]")"},
    {"show_char_float", "char,float", R"("[1F 1C {byte char} {byte float}]")"},
    {"show_sprite_float", "tpt,float", R"("[1F 1A {short tpt} {byte float}]")"},
    {"hide_char", "char", R"("[1F EB {byte char} 06]")"},
    {"hide_party", "", R"(hide_char(0xFF))"},
    {"hide_char_float", "char", R"("[1F 1D {byte char}]")"},
    {"hide_sprite", "tpt,effect", R"("[1F 1E {short tpt} {byte effect}]")"},
    {"hide_sprite_float", "tpt", R"("[1F 1B {short tpt}]")"},
    // The decompiler (CCScriptWriter, run by CoilSnake's "Decompile Script")
    // writes this definition at the top of every file it makes, and its
    // text refers to other blocks with it: [1B 03 {e(data_21.l_0xc683de)}].
    {"e", "label", R"("{long label}")"},
}};

}  // namespace

std::span<const CommandRow> CommandTable() {
    return kRows;
}

const CommandRow* FindCommand(std::string_view name) {
    // The rows by name, for a search in halves: a script calls commands often.
    static const std::array<const CommandRow*, kRows.size()> kByName = [] {
        std::array<const CommandRow*, kRows.size()> rows{};
        for (std::size_t i = 0; i < kRows.size(); ++i) {
            rows[i] = &kRows[i];
        }
        std::sort(rows.begin(), rows.end(),
                  [](const CommandRow* a, const CommandRow* b) { return a->name < b->name; });
        return rows;
    }();
    const auto found = std::lower_bound(
        kByName.begin(), kByName.end(), name,
        [](const CommandRow* row, std::string_view wanted) { return row->name < wanted; });
    return found != kByName.end() && (*found)->name == name ? *found : nullptr;
}

}  // namespace hexmonger::ccscript
