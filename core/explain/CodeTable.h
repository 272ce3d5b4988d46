#pragma once

// The game's text control codes as data: one row per code of the US game,
// with its bytes, a short name and the layout of its arguments. The rows are
// written from the game's own code-handling routines (the disassembly's
// src/text/ folder): how many argument bytes each routine gathers, how it
// reads them, and which argument it replaces by a memory value when it is 00.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace hexmonger::explain {

/** What an argument is; its width in bytes follows from it (ArgumentWidth). */
enum class ArgKind : std::uint8_t {
    None,                 // ends a row's argument list
    Number,               // one byte, a plain number
    Number16,             // two bytes, little-endian
    Number32,             // four bytes, little-endian
    Address,              // four bytes, little-endian: where text goes on
    EventFlag,            // two bytes, little-endian
    Item,                 // one byte
    Character,            // one byte: 1 Ness .. 4 Poo, the characters whose stats the game keeps
    PartyMember,          // one byte: the game's party list, guests included
    Window,               // one byte
    Sound,                // one byte
    Music,                // one byte
    TeleportName,         // one byte: the PSI teleport list
    TeleportDestination,  // one byte: a place on the map, unnamed in the game's references
    StatusGroup,          // one byte
    Status,               // one byte: status + 1 within the group just before
    Stat,                 // one byte: the value the print-a-value code prints
    PsiSkill,             // one byte: a special PSI the learn-PSI code teaches
    PsiAbility,           // one byte: an entry of the game's PSI table
    SpecialEvent,         // one byte
    SpecialGraphic,       // one byte
    Direction,            // one byte
    Percent,              // one byte
    CommonText,           // one byte: an entry of the common-text bank its code names
    AddressList,          // one count byte, then that many addresses
    Text,                 // letters ended by the byte 02, or by 01 and an address
};

/** What the game does with an argument of 00 instead of using it as it stands. */
enum class ZeroMeans : std::uint8_t {
    Itself,          // 00 is just the number 0
    WorkingMemory,   // 00 takes the number from the working memory
    ArgumentMemory,  // 00 takes the number from the argument memory
    NoText,          // an address of 0 is a menu choice with no text, which the menu skips
};

/** What the game does with an argument of FF, where FF is past the argument's table. */
enum class FfMeans : std::uint8_t {
    Nothing,     // FF is out of range like any other number past the table
    EachMember,  // the whole party: each member, or the first one the action fits
    Leader,      // the party's leader
    Stored,      // the number kept by "Store the memories" (1B 00) in place of the working memory's
    Escargo,     // Escargo Express's storage in place of a character's inventory
};

struct ArgLayout {
    ArgKind kind = ArgKind::None;
    ZeroMeans zero = ZeroMeans::Itself;
    std::string_view label;  // what the argument is for, when the kind alone does not say it
    FfMeans ff = FfMeans::Nothing;
};

/** The numbers an argument may take, both ends included. */
struct ArgRange {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
};

inline constexpr std::size_t kMaxArguments = 7;

/** One control code of the game. */
struct CodeRow {
    std::uint8_t first = 0;
    std::int16_t second = -1;  // the second byte of a family code (18..1F), -1 for a one-byte code
    std::string_view name;
    std::array<ArgLayout, kMaxArguments> arguments{};
};

/** Bytes an argument of this kind takes; 0 for the kinds whose length the bytes decide. */
constexpr std::size_t ArgumentWidth(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
        case ArgKind::AddressList:
        case ArgKind::Text:
            return 0;
        case ArgKind::Number16:
        case ArgKind::EventFlag:
            return 2;
        case ArgKind::Number32:
        case ArgKind::Address:
            return 4;
        default:
            return 1;
    }
}

/**
 * The numbers the game's table for this kind holds, where a number past it
 * makes the game read beyond the table; none for the kinds that take any
 * number. A 00 that the game reads from memory, and an FF with a meaning of
 * its own, stand outside these ranges and are allowed by the reader.
 */
constexpr std::optional<ArgRange> KindRange(ArgKind kind) {
    switch (kind) {
        case ArgKind::Item:  // ITEM_CONFIGURATION_TABLE: 254 entries, 00 the empty one
            return ArgRange{0x01, 0xFD};
        case ArgKind::Character:  // INITIAL_STATS and PLAYER_CHAR_COUNT: 4 characters
            return ArgRange{0x01, 0x04};
        case ArgKind::PartyMember:  // PARTY_MEMBER (include/enums.asm): 17 members
            return ArgRange{0x01, 0x11};
        case ArgKind::Window:  // WINDOW_CONFIGURATION_TABLE: 53 windows from 00
            return ArgRange{0x00, 0x34};
        case ArgKind::Sound:  // SFX (include/constants/sfx.asm): 127 sounds after 00, none
            return ArgRange{0x01, 0x7F};
        case ArgKind::Music:  // MUSIC_DATASET_TABLE: 191 tracks, track n at entry n - 1
            return ArgRange{0x01, 0xBF};
        case ArgKind::TeleportName:  // PSI_TELEPORT_DEST_TABLE: 17 entries, 00 the empty one
            return ArgRange{0x01, 0x10};
        case ArgKind::TeleportDestination:  // TELEPORT_DESTINATION_TABLE: 234 entries
            return ArgRange{0x01, 0xE9};
        case ArgKind::StatusGroup:  // AFFLICTION_GROUP_COUNT: 7 groups; the status routines
                                    // (INFLICT_STATUS_NONBATTLE, CHECK_STATUS_GROUP) take an
                                    // 8th as the party's own status
            return ArgRange{0x01, 0x08};
        case ArgKind::Stat:  // CC_1C_01_TABLE: 96 entries, 00 the empty one
            return ArgRange{0x01, 0x5F};
        case ArgKind::PsiSkill:  // PARTY_PSI_FLAGS (include/enums.asm): 4 special PSI
            return ArgRange{0x01, 0x04};
        case ArgKind::PsiAbility:  // PSI_ABILITY_TABLE: 54 entries, 00 the empty one
            return ArgRange{0x01, 0x35};
        default:
            return std::nullopt;
    }
}

/**
 * How many statuses a status group holds (STATUS_0..STATUS_6 in
 * include/constants/battle.asm); a status argument runs from 1 (none) to
 * that number + 1. 0 for a group the game does not have.
 */
constexpr std::uint32_t StatusesInGroup(std::uint32_t group) {
    constexpr std::array<std::uint8_t, 8> kCounts{0, 7, 2, 4, 1, 4, 1, 4};
    return group < kCounts.size() ? kCounts[group] : 0;
}

/** True for the bytes 18..1F, whose code is named by a second byte. */
constexpr bool IsFamilyByte(std::uint8_t byte) {
    return byte >= 0x18 && byte <= 0x1F;
}

/** Bytes below 0x20 start a control code; every other byte prints a letter. */
constexpr bool IsCodeByte(std::uint8_t byte) {
    return byte < 0x20;
}

/** Every row, ordered by bytes. */
std::span<const CodeRow> CodeTable();

/**
 * The row of a code: a one-byte code with second = -1, a family code with its
 * second byte. Null when the game has no such code (18 0B, or a family byte
 * with second = -1).
 */
const CodeRow* FindCode(std::uint8_t first, int second);

}  // namespace hexmonger::explain
