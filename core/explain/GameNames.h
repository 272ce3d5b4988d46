#pragma once

// What the game calls the things its control codes take as arguments: items,
// music, sound effects, event flags, windows, party members, statuses,
// teleport destinations, the common-text dictionary and the letters of its
// font. Every table is data from the game's public disassembly; an empty name
// means the game's references leave that number unnamed.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hexmonger::explain {

/** Item 00..FF, e.g. 0x50 "Goddess Ribbon"; empty where unnamed. */
std::string_view ItemName(std::uint32_t item);
/** Music track; empty where unnamed. */
std::string_view MusicName(std::uint32_t track);
/** Sound effect; empty where unnamed. */
std::string_view SoundName(std::uint32_t sound);
/** Window kind of the open-window codes; empty where unnamed. */
std::string_view WindowName(std::uint32_t window);
/**
 * Event flag 0x000..0x3FF as the disassembly names it ("WIN_FRANK"), with the
 * program's own label where the flag dialog lists it ("After Frank").
 */
std::string EventFlagName(std::uint32_t flag);
/**
 * One of the four characters whose stats the game keeps: 1 Ness .. 4 Poo; FF
 * the party (the heal codes take each member, the item codes the first who can).
 */
std::string_view CharacterName(std::uint32_t character);
/** The game's list of party members, guests included: 1 Ness .. 17 Plush Teddy Bear. */
std::string_view PartyMemberName(std::uint32_t member);
/** Status group 1..7 of the status codes, and 8 the party's own status. */
std::string_view StatusGroupName(std::uint32_t group);
/** A status as the status codes write it: the status number + 1 within its group (1 is none). */
std::string_view StatusName(std::uint32_t group, std::uint32_t status);
/** The value that the print-a-value code prints: 1..7 game-wide, then 22 per character. */
std::string StatName(std::uint32_t stat);
/** A destination of the PSI teleport list, whose names the print-destination code prints. */
std::string_view TeleportName(std::uint32_t destination);
/** The special PSI that the learn-PSI code teaches: 1..4. */
std::string_view PsiSkillName(std::uint32_t skill);
/** The scene or action of the special-event code: 1..18. */
std::string_view SpecialEventName(std::uint32_t event);
/** The graphic of the special-graphic code: 1 and 2. */
std::string_view SpecialGraphicName(std::uint32_t graphic);
/** A facing of the turn codes: 1 up .. 8 up-left. */
std::string_view DirectionName(std::uint32_t direction);
/** A piece of the common-text dictionary: bank 0..2 (codes 15..17), entry 00..FF. */
std::string_view CommonText(unsigned bank, std::uint32_t entry);

/** The letter that a byte from 0x50 up prints, where it is a plain ASCII character. */
std::optional<char> LetterOfByte(std::uint8_t byte);
/** The byte the game's text uses for an ASCII character; none for characters it has no letter for.
 */
std::optional<std::uint8_t> ByteOfLetter(char letter);

}  // namespace hexmonger::explain
