#pragma once

// The fixed lists the user picks game things from, and the table of useful
// event flags. Only the position of a picked entry is ever used, never its text:
// the same text may stand at several positions, each with its own byte.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace hexmonger {

/** A pick list: the control that shows it, the text its field shows before any pick, its entries in order. */
struct PickListDesign {
    std::string_view control;
    std::string_view defaultText;
    std::span<const std::string_view> entries;
};

// Main window lists.
extern const PickListDesign kSoundEffectList;      // SFEx, 117 entries
extern const PickListDesign kMusicList;            // Music, 191 tracks from 01
extern const PickListDesign kAfflictionList;       // Sickness, 16 entries
extern const PickListDesign kTeleportLocationList; // Tport, 232 places from 01
extern const PickListDesign kPartyList;            // Party, 9 entries
extern const PickListDesign kEventList;            // Events, 12 entries
// Dialog lists (each dialog's Combo1).
extern const PickListDesign kNameList;             // Names dialog, 18 entries
extern const PickListDesign kValueList;            // Values dialog, 24 entries
extern const PickListDesign kTownList;             // Teleporte dialog, 16 entries

/** What a text typed into a list's field names. */
struct EntryMatch {
    /** The entry named, or -1. Where several entries bear that name, the first of them. */
    int position = -1;
    /** When no entry is named: the names the text begins, each once, in list order. */
    std::vector<std::string_view> names;
};

/**
 * The entry a typed text names: the entry whose name it is, or else the one
 * name it begins; blanks around it and the case of ASCII letters do not
 * count. Names that it begins (several, or none) name no entry.
 */
EntryMatch MatchEntry(std::span<const std::string_view> entries, std::string_view typed);

/** How the message of a typed text that names no entry speaks of the entries. */
struct EntryWords {
    std::string_view entry;    // "entry of the list"
    std::string_view entries;  // "entries"
    std::string_view instead;  // what to do instead: "pick one from the list, or ..."
};
inline constexpr EntryWords kListEntryWords{
    "entry of the list", "entries", "pick one from the list, or type its name or the start of it"};

/**
 * The message for a typed text that names no single entry, with up to five
 * of the names it begins.
 */
std::string NoEntryMessage(std::string_view typed, const EntryMatch& match, const EntryWords& words);

/** The "Afflict" code's status pair ("01 01" ... "06 02") for each affliction position 0..15. */
extern const std::array<std::string_view, 16> kStatusPairs;

/** One row of the event-flag dialog's reference table. */
struct FlagPreset {
    std::string_view label;
    std::string_view flag;  // in the form the flag box takes: "BE 00"
    bool flagAlignedRight;  // right and vertically centred; otherwise the table's default
};

/** The 15 useful event flags, rows 0..14 of the table; rows 15..19 stay empty. */
extern const std::array<FlagPreset, 15> kFlagPresets;
inline constexpr int kFlagTableRows = 20;
inline constexpr int kFlagLabelColumnTwips = 1550;

}  // namespace hexmonger
