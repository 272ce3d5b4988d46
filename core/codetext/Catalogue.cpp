#include "core/codetext/Catalogue.h"

#include "core/codetext/ByteText.h"
#include "core/codetext/Vocabulary.h"

namespace hexmonger {

namespace {

using enum CodePageId;
using enum ButtonShape;

constexpr std::string_view kAfflictPrefix = "0E 01 0D 01 1B 04 1B 00 1B 01 19 05 00 ";

// Party members and special events count from 1 in the game, so nothing chosen
// (-1) becomes 00. The sum wraps at 16 bits rather than overflow.
std::string PositionPlusOne(std::int16_t position) {
    return HexByte(static_cast<std::int16_t>(position + 1));
}

// The byte of a list whose first entry is the game's 01, because 00 makes the
// code take its number from memory: the position + 1, while nothing chosen
// (-1) keeps its own form, which the game cannot read as one byte.
std::string ListedByte(std::int16_t position) {
    return position < 0 ? HexByte(position) : PositionPlusOne(position);
}

}  // namespace

const std::array<CodeButtonRow, 47> kCodeButtons{{
    // Text codes
    {"Command4", "New Line", Text, Fixed, "00 ", true},
    {"Command5", "Clear Window", Text, Fixed, "18 06 ", true},
    {"Command6", "End of String", Text, Fixed, "02 ", true},
    {"Command7", "Wait for Input, Prompt", Text, Fixed, "03 ", true},
    {"Command8", "Wait for Input, no Prompt", Text, Fixed, "13 ", true},
    {"Command9", "Pause", Text, Dialog, "", true},
    {"Command10", "Change Text", Text, Dialog, "", true},
    {"Command11", "Fancy Text", Text, Dialog, "", true},
    {"Command14", "Values", Text, Dialog, "", true},
    {"Command15", "Names", Text, Dialog, "", true},
    {"Command13", "Item Names", Text, Dialog, "", true},
    {"Command19", "Teleport Locations", Text, Dialog, "", true},
    {"Command20", "Performer of the Action", Text, Fixed, "1C 0D ", true},
    {"Command21", "Target of the Action", Text, Fixed, "1C 0E ", true},
    // Interactive codes
    {"Command3", "Get an Item", Interactive, Dialog, "", true},
    {"Command12", "Lose an Item", Interactive, Dialog, "", true},
    {"Command16", "Get Money", Interactive, Dialog, "", true},
    {"Command17", "Lose Money", Interactive, Dialog, "", true},
    {"Command18", "Afflict", Interactive, Computed, "", true},
    {"Command22", "HP to Full", Interactive, Fixed, "1E 00 FF 64 ", true},
    {"Command23", "PP to Full", Interactive, Fixed, "1E 04 FF 64 ", true},
    // Teleportation codes
    {"Command25", "Teleport", Teleport, Computed, "", false},
    // Window codes: the two "Close All Windows" are different codes, in and out of battle.
    {"Command28", "Close All Windows", Window, Fixed, "18 00 ", true},
    {"Command29", "Open A Rectangular Battle Window", Window, Fixed, "18 01 0E ", true},
    {"Command30", "Open An In-Battle Text Window", Window, Fixed, "18 01 01 ", true},
    {"Command42", "Battle Pause", Window, Fixed, "14 ", false},
    {"Command31", "Close All Windows", Window, Fixed, "18 04 ", true},
    {"Command32", "Vertically Center Text", Window, Fixed, "18 05 ", true},
    {"Command33", "Display Cash Count", Window, Fixed, "18 0A ", true},
    {"Command34", "Show Status Screen", Window, Fixed, "18 0D ", true},
    {"Command35", "Close Status Screen", Window, Fixed, "18 0B ", true},
    {"Command36", "Open Huge Text Window", Window, Fixed, "18 02 1C 04 18 0A 18 01 02 ", true},
    // Music and sound effect codes
    {"Command39", "Play SFX", SFX, Computed, "", false},
    {"Command41", "Play Music", SFX, Computed, "", false},
    {"Command40", "Reload Original Music", SFX, Fixed, "1F 03 ", false},
    {"Command54", "Fade Out", SFX, Fixed, "1F 07 03 ", false},
    // Link codes
    {"Command43", "Goto Link", Links, Dialog, "", true},
    {"Command44", "Goto-and-Return Link", Links, Dialog, "", false},
    {"Command45", "Let's Make a Menu!", Links, Dialog, "", true},
    {"Command46", "Set an Event Flag", Links, Dialog, "", true},
    {"Command47", "Reset an Event Flag", Links, Dialog, "", true},
    {"Command48", "Goto-If-Flag-Is-Set Link", Links, Dialog, "", true},
    // Plot-defining codes
    {"Command51", "Add to Party", Plot, Computed, "", true},
    {"Command52", "Remove from Party", Plot, Computed, "", true},
    {"Command55", "Call Special Event", Plot, Computed, "", true},
    {"Command53", "Give PSI", Plot, Computed, "", false},
    {"Command56", "Set Level", Plot, Computed, "", false},
}};

const CodeButtonRow* FindCodeButton(std::string_view control) {
    for (const CodeButtonRow& row : kCodeButtons) {
        if (row.control == control) {
            return &row;
        }
    }
    return nullptr;
}

std::string AfflictFragment(std::int16_t affliction) {
    std::string fragment(kAfflictPrefix);
    // Without a status pair (nothing chosen) the prefix stands alone, with no extra space.
    if (affliction >= 0 && static_cast<std::size_t>(affliction) < kStatusPairs.size()) {
        fragment.append(kStatusPairs[static_cast<std::size_t>(affliction)]);
        fragment.push_back(' ');
    }
    return fragment;
}

std::string TeleportFragment(bool fadeToWhite, std::int16_t location) {
    return std::string(fadeToWhite ? "1F 41 05 " : "") + "1F 21 " + ListedByte(location) + " ";
}

std::string PlaySfxFragment(std::int16_t soundEffect) {
    return "1F 02 " + HexByte(soundEffect) + " ";
}

std::string PlayMusicFragment(std::int16_t music) {
    return "1F 00 00 " + ListedByte(music) + " ";
}

std::string AddToPartyFragment(std::int16_t member) {
    return "1F 11 " + PositionPlusOne(member) + " ";
}

std::string RemoveFromPartyFragment(std::int16_t member) {
    return "1F 12 " + PositionPlusOne(member) + " ";
}

std::string SpecialEventFragment(std::int16_t event) {
    return "1F 41 " + PositionPlusOne(event) + " ";
}

std::string GivePsiFragment(bool recipientIsNess, PsiSkill skill) {
    std::string fragment = recipientIsNess ? "1F 71 01 " : "1F 71 04 ";
    // The skill number n sets bit n - 1 of the party's special-PSI flags, and
    // the PSI menu reads those bits as Teleport α, Starstorm α, Starstorm Ω,
    // Teleport β: the numbers do not follow the order of the options.
    switch (skill) {
        case PsiSkill::TeleportAlpha:
            return fragment + "01 ";
        case PsiSkill::StarstormAlpha:
            return fragment + "02 ";
        case PsiSkill::StarstormOmega:
            return fragment + "03 ";
        case PsiSkill::TeleportBeta:
            return fragment + "04 ";
    }
    return fragment;
}

std::optional<std::string> SetLevelFragment(std::string_view level, const LevelTicks& ticked) {
    static constexpr std::array<std::string_view, 4> kMemberCodes{"1E 08 01 ", "1E 08 02 ",
                                                                  "1E 08 03 ", "1E 08 04 "};
    const std::optional<std::string> levelByte = LevelByte(level);
    if (!levelByte) {
        return std::nullopt;
    }
    std::string fragment;
    for (std::size_t member = 0; member < kMemberCodes.size(); ++member) {
        if (ticked[member]) {
            fragment.append(kMemberCodes[member]);
            fragment.append(*levelByte);
            fragment.push_back(' ');
        }
    }
    return fragment;
}

std::string PauseFragment(std::string_view length) {
    return "10 " + std::string(length) + " ";
}

std::string GetMoneyFragment(std::string_view amount) {
    return "1D 08 " + AmountBytes(amount) + " ";
}

std::string LoseMoneyFragment(std::string_view amount) {
    return "1D 09 " + AmountBytes(amount) + " ";
}

std::string ItemNamesFragment(std::string_view number) {
    return "1C 05 " + ItemByte(number) + " ";
}

std::string GetItemFragment(std::string_view number) {
    return "1D 0E FF " + ItemByte(number) + " ";
}

std::string LoseItemFragment(std::string_view number) {
    return "1D 01 FF " + ItemByte(number) + " ";
}

std::string NamesFragment(std::int16_t name) {
    return "1C 02 " + HexByte(name) + " ";
}

std::string ValuesFragment(std::int16_t value) {
    return "1C 01 " + ValueByte(value) + " ";
}

std::string TownsFragment(std::int16_t town) {
    // The game's table of teleport names begins with an empty entry, and 00
    // makes the code take the number from memory: the towns count from 01.
    return "1C 06 " + ListedByte(town) + " ";
}

std::string FontFragment(TextFont font) {
    return font == TextFont::MrSaturn ? "1F 31 " : "1F 30 ";
}

std::string FancyTextFragment(FancyGraphic graphic) {
    return graphic == FancyGraphic::YouWon ? "1C 08 02 " : "1C 08 01 ";
}

std::string LinkEntry(std::string_view address) {
    return AddressBytes(address);
}

std::string GotoLinkFragment(std::string_view linkEntry) {
    return "0A " + std::string(linkEntry) + "00 ";
}

std::string GotoAndReturnLinkFragment(std::string_view linkEntry) {
    return "08 " + std::string(linkEntry) + "00 ";
}

std::string MenuFragment(std::string_view choice1, std::string_view choice2,
                         std::string_view address1, std::string_view address2) {
    // The code is closed around each choice so that the choices stand in the
    // script as plain text, then reopened for the jump table.
    std::string fragment = "19 02]";
    fragment.append(choice1);
    fragment.append("[02 19 02]");
    fragment.append(choice2);
    fragment.append("[02 1C 07 02 11 09 02 ");
    fragment.append(AddressBytes(address1) + "00 ");
    fragment.append(AddressBytes(address2) + "00 ");
    return fragment;
}

std::string SetFlagFragment(std::string_view flag) {
    return "04 " + std::string(flag) + " ";
}

std::string ResetFlagFragment(std::string_view flag) {
    return "05 " + std::string(flag) + " ";
}

std::string GotoIfFlagFragment(std::string_view flag, std::string_view target) {
    return "06 " + std::string(flag) + " " + AddressBytes(target) + "00 ";
}

}  // namespace hexmonger
