/*
 * Builds a compile-time table of the game's text control codes and looks codes up in it. Each row
 * holds a code's first byte, its second byte or -1 for a one-byte code, a name, and the layout of
 * each argument. Arg and Code assemble the rows, and the named layouts below are shared by many
 * rows. A static_assert keeps the rows strictly ordered by their bytes. A precomputed index turns
 * a byte or byte pair into a row number, so FindCode answers in constant time, while CodeTable
 * hands out every row in byte order.
 */
#include "core/explain/CodeTable.h"

#include <algorithm>
#include <initializer_list>

namespace hexmonger::explain {

namespace {

using enum ArgKind;
using enum ZeroMeans;

// The defaults describe a plain argument: a 00 byte means 00 itself, there is no label, and FF has
// no special meaning. The braces in the return fill ArgLayout's fields by position, so their order
// must match the struct's declaration order.
constexpr ArgLayout Arg(ArgKind kind, ZeroMeans zero = Itself, std::string_view label = {},
                        FfMeans ff = FfMeans::Nothing) {
    return ArgLayout{kind, zero, label, ff};
}

// The second byte is a signed 16-bit value, so -1 can stand for "no second byte" next to the real
// values 00..FF.
constexpr CodeRow Code(std::uint8_t first, std::int16_t second, std::string_view name,
                       std::initializer_list<ArgLayout> arguments = {}) {
    // The empty braces value-initialise every argument slot. Slots the list does not reach keep
    // that default layout.
    CodeRow row{first, second, name, {}};
    // The list must not be longer than row.arguments. Because kCodes is constexpr, writing past
    // the end of the array stops the build instead of running. The longest list here is seven
    // arguments, for 1F 18 and 1F 19.
    std::copy(arguments.begin(), arguments.end(), row.arguments.begin());
    return row;
}

// This overload is for one-byte codes. It passes -1 as the second byte, which OrderedByBytes and
// kIndex treat as "one-byte code". Since -1 sorts below every real second byte, it also keeps the
// ordering rule simple.
constexpr CodeRow Code(std::uint8_t first, std::string_view name,
                       std::initializer_list<ArgLayout> arguments = {}) {
    return Code(first, -1, name, arguments);
}

// Arguments that recur. The game reads a character of 00 from the working
// memory, and a thing (item, value, amount) of 00 from the argument memory.
// A character of FF is the whole party only where the routine says so
// (GIVE_ITEM_TO_CHARACTER, TAKE_ITEM_FROM_CHARACTER, FIND_INVENTORY_SPACE2,
// FIND_ITEM_IN_INVENTORY2, and the HP and PP routines RECOVER_HP_AMTPERCENT
// and its kin); elsewhere FF is past the four characters, and the routine
// reads far beyond their records.
// The map's codes find a party member's sprite (UNKNOWN_C4608C): any member,
// guests included, and FF the party's leader.
constexpr ArgLayout kByte = Arg(Number);
// This is a text address: its zero case is the default, Itself.
constexpr ArgLayout kAddress = Arg(Address);
// Used by the party-member menus 1A 00 and 1A 01. An address of 0 there marks a choice with no
// text, not a jump to address 0.
constexpr ArgLayout kChoiceAddress = Arg(Address, NoText);
constexpr ArgLayout kFlag = Arg(EventFlag);
// A character whose 00 is read from the working memory. FF keeps the default, so it gets no party
// meaning.
constexpr ArgLayout kWho = Arg(Character, WorkingMemory);
// This is kWho, plus FF naming each party member. It is for the item routines the comment above
// lists.
constexpr ArgLayout kWhoOrParty = Arg(Character, WorkingMemory, {}, FfMeans::EachMember);
constexpr ArgLayout kWhoFromArgument = Arg(Character, ArgumentMemory);
// This is the argument-memory version of kWhoOrParty. The HP/PP rows of family 1E use it.
constexpr ArgLayout kWhoFromArgumentOrParty =
    Arg(Character, ArgumentMemory, {}, FfMeans::EachMember);
// A party member found on the map: guests count, and FF is the leader. The label "character"
// stands in for the kind's own wording.
constexpr ArgLayout kMemberOnMap = Arg(PartyMember, WorkingMemory, "character", FfMeans::Leader);
// The byte is read as itself, and its label lists the three kinds of target. It must come before
// kTarget in each direction row (19 22..19 24).
constexpr ArgLayout kTargetKind =
    Arg(Number, Itself, "target is (01 a character, 02 an NPC, 03 a sprite)");
// A 16-bit target whose 00 is taken from the argument memory. The 16-bit width presumably holds
// NPC or sprite numbers.
constexpr ArgLayout kTarget = Arg(Number16, ArgumentMemory, "target");
constexpr ArgLayout kItem = Arg(Item, ArgumentMemory);
constexpr ArgLayout kSlot = Arg(Number, ArgumentMemory, "inventory slot");
constexpr ArgLayout kNumber = Arg(Number, ArgumentMemory);
// A 32-bit amount, used by the bank and wallet tests. By contrast, 1D 08 and 1D 09 take a 16-bit
// amount from their own layouts.
constexpr ArgLayout kMoney = Arg(Number32, ArgumentMemory, "amount");
// Both kNpc and kSprite are 16-bit, with 00 read from the working memory. They differ only in
// their label.
constexpr ArgLayout kNpc = Arg(Number16, WorkingMemory, "NPC");
constexpr ArgLayout kSprite = Arg(Number16, WorkingMemory, "sprite");
constexpr ArgLayout kFacing = Arg(Direction, ArgumentMemory);

// Argument counts are those the game's routines gather: where the text macros
// of the disassembly say otherwise (18 08, 1E 09, 1E 0A..0E, 19 24), the
// routine decides.
constexpr std::array kCodes{
    // One-byte codes
    Code(0x00, "Line break"),
    Code(0x01, "New line unless at the start of one"),
    Code(0x02, "End of text"),
    Code(0x03, "Wait for a button, with prompt"),
    Code(0x04, "Set event flag", {kFlag}),
    Code(0x05, "Clear event flag", {kFlag}),
    Code(0x06, "Jump if event flag is set", {kFlag, kAddress}),
    Code(0x07, "Test event flag", {kFlag}),
    Code(0x08, "Call text, then come back", {kAddress}),
    Code(0x09, "Jump by the number in working memory", {Arg(AddressList)}),
    Code(0x0A, "Jump to text", {kAddress}),
    Code(0x0B, "Test working memory equals", {kByte}),
    Code(0x0C, "Test working memory differs", {kByte}),
    Code(0x0D, "Copy to argument memory",
         {Arg(Number, Itself, "from (00 working, else secondary memory)")}),
    Code(0x0E, "Set secondary memory", {kNumber}),
    Code(0x0F, "Add one to secondary memory"),
    Code(0x10, "Pause", {Arg(Number, Itself, "length")}),
    Code(0x11, "Show a menu of the loaded choices"),
    Code(0x12, "Clear the current line"),
    Code(0x13, "Wait for a button, no prompt"),
    Code(0x14, "Wait for a button, with prompt in battle too"),
    Code(0x15, "Common text, bank 1", {Arg(CommonText)}),
    Code(0x16, "Common text, bank 2", {Arg(CommonText)}),
    Code(0x17, "Common text, bank 3", {Arg(CommonText)}),
    // 18: windows
    Code(0x18, 0x00, "Close the current window"),
    Code(0x18, 0x01, "Open a window", {Arg(Window)}),
    Code(0x18, 0x02, "Save the window's text state"),
    Code(0x18, 0x03, "Switch to a window", {Arg(Window)}),
    Code(0x18, 0x04, "Close all windows"),
    Code(0x18, 0x05, "Force text alignment",
         {Arg(Number, Itself, "alignment"), Arg(Number, Itself, "unused")}),
    Code(0x18, 0x06, "Clear the window"),
    Code(0x18, 0x07, "Compare a memory with a number",
         {Arg(Number32), Arg(Number, Itself, "memory (00 working, 01 argument, else secondary)")}),
    Code(0x18, 0x08, "Choose from a window (18 08)", {Arg(Window)}),
    Code(0x18, 0x09, "Choose from a window (18 09)", {Arg(Window)}),
    Code(0x18, 0x0A, "Show the money window"),
    Code(0x18, 0x0D, "Character display (18 0D)", {kWho, Arg(Number, Itself, "mode")}),
    // 19: loaded strings and questions
    Code(0x19, 0x02, "Load a menu choice", {Arg(Text)}),
    Code(0x19, 0x04, "Forget the loaded choices"),
    Code(0x19, 0x05, "Inflict a status", {kWho, Arg(StatusGroup, ArgumentMemory), Arg(Status)}),
    Code(0x19, 0x10, "Get the character in a party position",
         {Arg(Number, ArgumentMemory, "position")}),
    // CC_19_11 asks GET_PARTY_CHARACTER_NAME, which names guests too.
    Code(0x19, 0x11, "Get a letter of a character's name", {Arg(PartyMember, ArgumentMemory)}),
    Code(0x19, 0x14, "Get an item held by Escargo Express"),
    Code(0x19, 0x16, "Get a character's status", {kWho, Arg(StatusGroup, ArgumentMemory)}),
    Code(0x19, 0x18, "Get experience needed for the next level", {kWhoFromArgument}),
    Code(0x19, 0x19, "Get the item in an inventory slot", {kWho, kSlot}),
    Code(0x19, 0x1A, "Get an Escargo Express item (19 1A)", {kNumber}),
    Code(0x19, 0x1B, "Unknown (19 1B)", {kByte}),
    // CC_19_1C takes a character of FF as Escargo Express's own storage (UNKNOWN_C191B0).
    Code(0x19, 0x1C, "Send an inventory item to Escargo Express",
         {Arg(Character, WorkingMemory, {}, FfMeans::Escargo), kSlot}),
    Code(0x19, 0x1D, "Unknown (19 1D)", {kWho, kByte}),
    Code(0x19, 0x1E, "Unknown (19 1E)"),
    Code(0x19, 0x1F, "Unknown (19 1F)"),
    Code(0x19, 0x20, "Get the number of party members"),
    Code(0x19, 0x21, "Test if an item is a drink", {kItem}),
    // CC_19_22..CC_19_24: who looks, the kind of target less one
    // (UNKNOWN_C4621C), then the target, 00 from the argument memory.
    Code(0x19, 0x22, "Get direction from a character to an object",
         {kMemberOnMap, kTargetKind, kTarget}),
    Code(0x19, 0x23, "Get direction from an NPC to an object", {kNpc, kTargetKind, kTarget}),
    Code(0x19, 0x24, "Get direction from a sprite to an object", {kSprite, kTargetKind, kTarget}),
    Code(0x19, 0x25, "Test if an item is a condiment", {kItem}),
    Code(0x19, 0x26, "Set the respawn point", {kNumber}),
    Code(0x19, 0x27, "Unknown (19 27)", {kNumber}),
    Code(0x19, 0x28, "Get a letter of a value", {kByte}),
    // 1A: menus
    // An address of 0 is a choice with no text; SELECTION_MENU skips it.
    Code(0x1A, 0x00, "Choose a party member (1A 00)",
         {kChoiceAddress, kChoiceAddress, kChoiceAddress, kChoiceAddress, kByte}),
    Code(0x1A, 0x01, "Choose a party member (1A 01)",
         {kChoiceAddress, kChoiceAddress, kChoiceAddress, kChoiceAddress, kByte}),
    Code(0x1A, 0x04, "Show a menu of the loaded choices (1A 04)"),
    Code(0x1A, 0x05, "Show a character's inventory",
         {Arg(Number, Itself, "window"), kWhoFromArgument}),
    Code(0x1A, 0x06, "Show a shop", {Arg(Number, ArgumentMemory, "shop")}),
    Code(0x1A, 0x07, "Escargo Express menu (1A 07)"),
    Code(0x1A, 0x08, "Show a menu of the loaded choices (1A 08)"),
    Code(0x1A, 0x09, "Show a menu of the loaded choices (1A 09)"),
    Code(0x1A, 0x0A, "Phone menu"),
    Code(0x1A, 0x0B, "Menu (1A 0B)"),
    // 1B: memory
    Code(0x1B, 0x00, "Store the memories"),
    Code(0x1B, 0x01, "Restore the memories"),
    Code(0x1B, 0x02, "Jump if false", {kAddress}),
    Code(0x1B, 0x03, "Jump if true", {kAddress}),
    Code(0x1B, 0x04, "Swap working and argument memory"),
    // 1B 00 and 1B 01 keep the memories in the window; 1B 05 and 1B 06 in
    // one back-up for the whole game (TEXT_MAIN_REGISTER_BACKUP and its kin).
    Code(0x1B, 0x05, "Back up the working, argument and secondary memory"),
    Code(0x1B, 0x06, "Restore the backed-up memories"),
    // 1C: printing
    Code(0x1C, 0x00, "Text colour effect", {kByte}),
    Code(0x1C, 0x01, "Print a value", {Arg(Stat, ArgumentMemory)}),
    // CC_1C_02 prints, for FF, the member whose number 1B 00 stored.
    Code(0x1C, 0x02, "Print a name", {Arg(PartyMember, ArgumentMemory, {}, FfMeans::Stored)}),
    Code(0x1C, 0x03, "Print a letter", {Arg(Number, ArgumentMemory, "letter")}),
    Code(0x1C, 0x04, "Open the HP/PP windows"),
    Code(0x1C, 0x05, "Print an item name", {kItem}),
    Code(0x1C, 0x06, "Print a teleport destination", {Arg(TeleportName, ArgumentMemory)}),
    Code(0x1C, 0x07, "Print the loaded choices across", {Arg(Number, ArgumentMemory, "columns")}),
    Code(0x1C, 0x08, "Print a special graphic", {Arg(SpecialGraphic)}),
    Code(0x1C, 0x09, "Unknown (1C 09)", {kByte}),
    Code(0x1C, 0x0A, "Print a number", {Arg(Number32, ArgumentMemory)}),
    Code(0x1C, 0x0B, "Print an amount of money", {kMoney}),
    Code(0x1C, 0x0C, "Print the loaded choices down", {Arg(Number, ArgumentMemory, "columns")}),
    Code(0x1C, 0x0D, "Print the action's user"),
    Code(0x1C, 0x0E, "Print the action's target"),
    Code(0x1C, 0x0F, "Print the action's amount"),
    Code(0x1C, 0x11, "Unknown (1C 11)", {kNumber}),
    Code(0x1C, 0x12, "Print a PSI name", {Arg(PsiAbility, ArgumentMemory)}),
    Code(0x1C, 0x13, "Show a battle animation", {kByte, kByte}),
    Code(0x1C, 0x14, "Get a pronoun form (1C 14)", {kByte}),
    Code(0x1C, 0x15, "Set a pronoun form (1C 15)", {kByte}),
    // 1D: items and money
    Code(0x1D, 0x00, "Give an item", {kWhoOrParty, kItem}),
    Code(0x1D, 0x01, "Take an item", {kWhoOrParty, kItem}),
    // CC_1D_02 compares GET_ITEM_TYPE of the item in argument memory with the byte.
    Code(0x1D, 0x02, "Test the type of the item in argument memory",
         {Arg(Number, Itself, "item type")}),
    Code(0x1D, 0x03, "Test if the inventory has room", {kWhoFromArgumentOrParty}),
    // CC_1D_04 asks UNKNOWN_C3E9F7, which looks only in the four equipment slots.
    Code(0x1D, 0x04, "Test if a character has an item equipped", {kWho, kItem}),
    Code(0x1D, 0x05, "Test if a character has an item", {kWhoOrParty, kItem}),
    Code(0x1D, 0x06, "Put money in the bank", {kMoney}),
    Code(0x1D, 0x07, "Take money from the bank", {kMoney}),
    Code(0x1D, 0x08, "Give money", {Arg(Number16, ArgumentMemory, "amount")}),
    Code(0x1D, 0x09, "Take money", {Arg(Number16, ArgumentMemory, "amount")}),
    Code(0x1D, 0x0A, "Get an item's price", {kItem}),
    Code(0x1D, 0x0B, "Get an item's resale price", {kItem}),
    Code(0x1D, 0x0C, "Unknown (1D 0C)", {kWho, kNumber}),
    Code(0x1D, 0x0D, "Test a character's status",
         {kWho, Arg(StatusGroup, ArgumentMemory), Arg(Status)}),
    Code(0x1D, 0x0E, "Give an item, noting the slot", {kWhoOrParty, kItem}),
    Code(0x1D, 0x0F, "Take the item in an inventory slot", {kWho, kSlot}),
    Code(0x1D, 0x10, "Test if an inventory item is equipped", {kWho, kSlot}),
    Code(0x1D, 0x11, "Test if an inventory item can be equipped", {kWho, kSlot}),
    Code(0x1D, 0x12, "Move an item to Escargo Express (1D 12)", {kWho, kSlot}),
    Code(0x1D, 0x13, "Unknown (1D 13)", {kWho, kNumber}),
    Code(0x1D, 0x14, "Test if there is enough money", {kMoney}),
    // CC_1D_15 multiplies by UNKNOWN_C226F0, the members up to the first
    // unconscious one. A 00 reads the argument memory but the routine then
    // multiplies the 0 it was given, so 00 is just 0.
    Code(0x1D, 0x15, "Multiply by the number in the party, into working memory",
         {Arg(Number16, Itself, "value")}),
    Code(0x1D, 0x17, "Test if the bank holds enough money", {kMoney}),
    Code(0x1D, 0x18, "Give an item to Escargo Express", {kItem}),
    Code(0x1D, 0x19, "Test the number of party members", {kNumber}),
    Code(0x1D, 0x20, "Test if the action's user targets itself"),
    Code(0x1D, 0x21, "Random number", {Arg(Number, ArgumentMemory, "below")}),
    Code(0x1D, 0x22, "Test if the Exit Mouse can be used"),
    Code(0x1D, 0x23, "Unknown (1D 23)", {kNumber}),
    Code(0x1D, 0x24, "Unknown (1D 24)", {kByte}),
    // 1E: stats
    Code(0x1E, 0x00, "Recover HP by percent", {kWhoFromArgumentOrParty, Arg(Percent)}),
    Code(0x1E, 0x01, "Lose HP by percent", {kWhoFromArgumentOrParty, Arg(Percent)}),
    Code(0x1E, 0x02, "Recover HP", {kWhoFromArgumentOrParty, Arg(Number, Itself, "amount")}),
    Code(0x1E, 0x03, "Lose HP", {kWhoFromArgumentOrParty, Arg(Number, Itself, "amount")}),
    Code(0x1E, 0x04, "Recover PP by percent", {kWhoFromArgumentOrParty, Arg(Percent)}),
    Code(0x1E, 0x05, "Lose PP by percent", {kWhoFromArgumentOrParty, Arg(Percent)}),
    Code(0x1E, 0x06, "Recover PP", {kWhoFromArgumentOrParty, Arg(Number, Itself, "amount")}),
    Code(0x1E, 0x07, "Lose PP", {kWhoFromArgumentOrParty, Arg(Number, Itself, "amount")}),
    Code(0x1E, 0x08, "Set the level", {kWho, Arg(Number, ArgumentMemory, "level")}),
    Code(0x1E, 0x09, "Give experience", {Arg(Character), Arg(Number32, Itself, "experience")}),
    Code(0x1E, 0x0A, "Boost IQ", {Arg(Character), Arg(Number, Itself, "amount")}),
    Code(0x1E, 0x0B, "Boost guts", {Arg(Character), Arg(Number, Itself, "amount")}),
    Code(0x1E, 0x0C, "Boost speed", {Arg(Character), Arg(Number, Itself, "amount")}),
    Code(0x1E, 0x0D, "Boost vitality", {Arg(Character), Arg(Number, Itself, "amount")}),
    Code(0x1E, 0x0E, "Boost luck", {Arg(Character), Arg(Number, Itself, "amount")}),
    // 1F: sound, party, map and the rest
    Code(0x1F, 0x00, "Play music", {Arg(Number, Itself, "first byte"), Arg(Music, ArgumentMemory)}),
    Code(0x1F, 0x01, "Stop the music", {kByte}),
    Code(0x1F, 0x02, "Play a sound", {Arg(Sound, ArgumentMemory)}),
    Code(0x1F, 0x03, "Restore the area's music"),
    Code(0x1F, 0x04, "Set the text sound", {Arg(Number, ArgumentMemory, "mode")}),
    Code(0x1F, 0x05, "Stop area music changes"),
    Code(0x1F, 0x06, "Allow area music changes"),
    Code(0x1F, 0x07, "Music effect", {Arg(Number, ArgumentMemory, "effect")}),
    Code(0x1F, 0x11, "Add a party member", {Arg(PartyMember, ArgumentMemory)}),
    Code(0x1F, 0x12, "Remove a party member", {Arg(PartyMember, ArgumentMemory)}),
    Code(0x1F, 0x13, "Turn a character", {kMemberOnMap, kFacing}),
    Code(0x1F, 0x14, "Turn the party", {kFacing}),
    Code(0x1F, 0x15, "Create a sprite",
         {Arg(Number16, Itself, "sprite"), Arg(Number16, Itself, "movement"), kByte}),
    Code(0x1F, 0x16, "Turn an NPC", {kNpc, kFacing}),
    Code(0x1F, 0x17, "Create an NPC",
         {Arg(Number16, Itself, "NPC"), Arg(Number16, Itself, "movement"), kByte}),
    Code(0x1F, 0x18, "Does nothing (1F 18)", {kByte, kByte, kByte, kByte, kByte, kByte, kByte}),
    Code(0x1F, 0x19, "Does nothing (1F 19)", {kByte, kByte, kByte, kByte, kByte, kByte, kByte}),
    Code(0x1F, 0x1A, "Float a sprite by an NPC", {Arg(Number16, Itself, "NPC"), kByte}),
    Code(0x1F, 0x1B, "Remove the sprite floating by an NPC", {Arg(Number16, Itself, "NPC")}),
    Code(0x1F, 0x1C, "Float a sprite by a character", {kMemberOnMap, kNumber}),
    Code(0x1F, 0x1D, "Remove the sprite floating by a character", {kMemberOnMap}),
    Code(0x1F, 0x1E, "Remove an NPC", {Arg(Number16, Itself, "NPC"), kByte}),
    Code(0x1F, 0x1F, "Remove a sprite", {Arg(Number16, Itself, "sprite"), kByte}),
    Code(0x1F, 0x20, "PSI teleport",
         {Arg(TeleportName, WorkingMemory), Arg(Number, ArgumentMemory, "style")}),
    Code(0x1F, 0x21, "Teleport", {Arg(TeleportDestination, ArgumentMemory)}),
    Code(0x1F, 0x23, "Start a battle", {Arg(Number16, ArgumentMemory, "enemy group")}),
    Code(0x1F, 0x30, "Normal font"),
    Code(0x1F, 0x31, "Mr. Saturn font"),
    Code(0x1F, 0x40, "Does nothing (1F 40)", {kByte, kByte}),
    Code(0x1F, 0x41, "Special event", {Arg(SpecialEvent)}),
    Code(0x1F, 0x50, "Lock the controller"),
    Code(0x1F, 0x51, "Unlock the controller"),
    Code(0x1F, 0x52, "Ask for a number", {Arg(Number, Itself, "digits")}),
    Code(0x1F, 0x60, "Unknown (1F 60)", {kByte}),
    Code(0x1F, 0x61, "Start the movement scripts"),
    Code(0x1F, 0x62, "Blinking prompt (1F 62)", {kByte}),
    Code(0x1F, 0x63, "Jump after the screen reloads", {kAddress}),
    Code(0x1F, 0x64, "Back up the party and empty the wallet"),
    Code(0x1F, 0x65, "Restore the backed-up party"),
    Code(0x1F, 0x66, "Activate a map hotspot",
         {Arg(Number, ArgumentMemory, "hotspot"), Arg(Number, WorkingMemory), kAddress}),
    Code(0x1F, 0x67, "Deactivate a map hotspot", {Arg(Number, ArgumentMemory, "hotspot")}),
    Code(0x1F, 0x68, "Remember the position for the Exit Mouse"),
    Code(0x1F, 0x69, "Go back to the remembered position"),
    Code(0x1F, 0x71, "Learn a special PSI",
         {Arg(Number, Itself, "character (not used)"), Arg(PsiSkill)}),
    Code(0x1F, 0x81, "Test if a character can equip an item", {kWho, kItem}),
    Code(0x1F, 0x83, "Equip the item in an inventory slot", {kWho, kSlot}),
    Code(0x1F, 0x90, "Unknown (1F 90)"),
    Code(0x1F, 0xA0, "NPC faces up"),
    Code(0x1F, 0xA1, "NPC faces down"),
    Code(0x1F, 0xA2, "Unknown (1F A2)"),
    Code(0x1F, 0xB0, "Save the game"),
    // CC_1F_C0 hands the chosen address to UNKNOWN_C1621F, which displays it and comes back.
    Code(0x1F, 0xC0, "Call text by the number in working memory", {Arg(AddressList)}),
    Code(0x1F, 0xD0, "Try to fix a broken item", {kNumber}),
    Code(0x1F, 0xD1, "Get the distance to a truffle"),
    Code(0x1F, 0xD2, "Call the photographer", {kNumber}),
    Code(0x1F, 0xD3, "Start a timed event", {kByte}),
    // CC_1F_E1 passes three bytes to UNKNOWN_C4939C: the entry of
    // MAP_PALETTE_PTR_TABLE, the palette within it, and the speed (00 at once).
    Code(0x1F, 0xE1, "Change the map palette",
         {Arg(Number, Itself, "palette table entry"), Arg(Number, Itself, "palette"),
          Arg(Number, Itself, "speed")}),
    Code(0x1F, 0xE4, "Turn a sprite", {kSprite, kFacing}),
    Code(0x1F, 0xE5, "Lock the player's movement", {kByte}),
    Code(0x1F, 0xE6, "Delay an NPC's appearance", {Arg(Number16, Itself, "NPC")}),
    Code(0x1F, 0xE7, "Unknown (1F E7)", {Arg(Number16)}),
    Code(0x1F, 0xE8, "Lock movement while the camera moves", {kByte}),
    Code(0x1F, 0xE9, "Unknown (1F E9)", {Arg(Number16)}),
    Code(0x1F, 0xEA, "Unknown (1F EA)", {Arg(Number16)}),
    Code(0x1F, 0xEB, "Make a character invisible",
         {Arg(PartyMember, Itself, "character", FfMeans::Leader), kByte}),
    Code(0x1F, 0xEC, "Make a character visible",
         {Arg(PartyMember, Itself, "character", FfMeans::Leader), kByte}),
    Code(0x1F, 0xED, "Restore movement"),
    Code(0x1F, 0xEE, "Warp the party to an NPC", {Arg(Number16, Itself, "NPC")}),
    Code(0x1F, 0xEF, "Unknown (1F EF)", {Arg(Number16)}),
    Code(0x1F, 0xF0, "Ride the bicycle"),
    Code(0x1F, 0xF1, "Set an NPC's movement",
         {Arg(Number16, Itself, "NPC"), Arg(Number16, Itself, "movement")}),
    Code(0x1F, 0xF2, "Set a sprite's movement",
         {Arg(Number16, Itself, "sprite"), Arg(Number16, Itself, "movement")}),
    Code(0x1F, 0xF3, "Float a sprite by a sprite", {Arg(Number16, Itself, "sprite"), kByte}),
    Code(0x1F, 0xF4, "Remove the sprite floating by a sprite", {Arg(Number16, Itself, "sprite")}),
};

// Checks each adjacent pair of rows in turn. The first bytes may only rise, and within a first
// byte the second byte must strictly rise. Strict means a repeated code fails: for example, a
// second 18 08 row after 18 08 trips the >= test.
constexpr bool OrderedByBytes() {
    for (std::size_t i = 1; i < kCodes.size(); ++i) {
        const CodeRow& a = kCodes[i - 1];
        const CodeRow& b = kCodes[i];
        // One-byte codes all have a second byte of -1. Their first bytes differ, so the first
        // clause alone decides between them. For example, 00 to 01 passes because 0x00 < 0x01.
        if (a.first > b.first || (a.first == b.first && a.second >= b.second)) {
            return false;
        }
    }
    return true;
}
// Runs at compile time, so a row added out of order or twice stops the build. Without it, a
// repeated code would silently win the later row in kIndex.
static_assert(OrderedByBytes(), "rows are ordered by their bytes, each code once");

// Where each code's row stands: the 24 one-byte codes, then 256 places for
// each of the eight families. -1 where the game has no code.
constexpr std::size_t kOneByteCodes = 0x18;
// The index has 24 + 8 * 256 = 2072 places, each holding a row number. For example, 1F 83 goes to
// place 24 + (0x1F - 0x18) * 256 + 0x83 = 24 + 1792 + 131 = 1947. Row numbers are stored as int16,
// which is enough while kCodes has fewer than 32768 rows.
constexpr auto kIndex = [] {
    std::array<std::int16_t, kOneByteCodes + 8 * 256> index{};
    // The fill is needed because the {} above leaves zeros, and 0 is the row of code 00. Without
    // the -1 fill, every unlisted code would look up as "Line break".
    index.fill(-1);
    for (std::size_t row = 0; row < kCodes.size(); ++row) {
        const CodeRow& code = kCodes[row];
        // A negative second byte marks a one-byte code, whose place is its own byte (00..17).
        // Every other row goes into its family's block of 256 places. The two-byte rows here all
        // start with 18..1F, which keeps first - 0x18 between 0 and 7.
        const std::size_t slot = code.second < 0 ? code.first
                                                 : kOneByteCodes + (code.first - 0x18u) * 256 +
                                                       static_cast<std::size_t>(code.second);
        // Each place is written at most once, because the static_assert rules out repeated codes.
        index[slot] = static_cast<std::int16_t>(row);
    }
    return index;
}();

}  // namespace

// Gives all rows in byte order, as a view over the static table. The view stays valid for the
// whole program.
std::span<const CodeRow> CodeTable() {
    return kCodes;
}

// The second byte is an int so that callers can pass -1 for "none". A family byte needs a second
// byte in 00..FF. A first byte below 18 needs a negative second byte. Every other combination
// yields null. Examples: (04, -1) gives "Set event flag". (1D, 15) goes to place 24 + 5 * 256 + 21
// = 1325, the row "Multiply by the number in the party". (18, 0B) finds -1 in the index and yields
// null, as does (04, 00).
const CodeRow* FindCode(std::uint8_t first, int second) {
    std::size_t slot = 0;
    if (IsFamilyByte(first)) {
        // Keeps the place inside this family's 256 places. Without the check, a second byte of
        // 0x100 would land on 00 of the next family, and a negative one on the end of the previous
        // family.
        if (second < 0 || second > 0xFF) {
            return nullptr;
        }
        // This is the same place formula kIndex uses, so the two must change together.
        slot = kOneByteCodes + (first - 0x18u) * 256 + static_cast<std::size_t>(second);
    } else if (first < kOneByteCodes && second < 0) {
        slot = first;
    } else {
        return nullptr;
    }
    const std::int16_t row = kIndex[slot];
    // The pointer refers into the static table. It lives for the whole program, and the caller
    // does not own it.
    return row < 0 ? nullptr : &kCodes[static_cast<std::size_t>(row)];
}

}  // namespace hexmonger::explain
