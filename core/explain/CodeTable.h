#pragma once

// The game's text control codes as data: one row per code of the US game,
// with its bytes, a short name and the layout of its arguments. The rows are
// written from the game's own code-handling routines (the disassembly's
// src/text/ folder): how many argument bytes each routine gathers, how it
// reads them, and which argument it replaces by a memory value when it is 00.

#include <array>
#include <cstdint>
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
    Character,            // one byte: 1 Ness .. 4 Poo, FF the whole party
    PartyMember,          // one byte: the game's party list, guests included
    Window,               // one byte
    Sound,                // one byte
    Music,                // one byte
    TeleportName,         // one byte: the PSI teleport list
    TeleportDestination,  // one byte: a place on the map, unnamed in the game's references
    StatusGroup,          // one byte
    Status,               // one byte: status + 1 within the group just before
    Stat,                 // one byte: the value the print-a-value code prints
    PsiSkill,             // one byte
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
};

struct ArgLayout {
    ArgKind kind = ArgKind::None;
    ZeroMeans zero = ZeroMeans::Itself;
    std::string_view label;  // what the argument is for, when the kind alone does not say it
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
