#pragma once

// The code catalogue: for every control that adds code text to the block, the
// exact fragment it adds. A fragment is a run of byte texts, each two upper-case
// hex digits followed by one space ("1F 02 "); typed texts are inserted as typed.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hexmonger {

enum class CodePageId { Text, Interactive, Teleport, Window, SFX, Links, Plot };

enum class ButtonShape {
    Fixed,     // always appends the same fragment
    Computed,  // builds its fragment from controls on its own page
    Dialog,    // takes its parameter from a modal dialog
};

/** One code button of the main window. */
struct CodeButtonRow {
    std::string_view control;        // "Command4"
    std::string_view caption;        // "New Line"
    CodePageId page;
    ButtonShape shape;
    std::string_view fixedFragment;  // the fragment of a Fixed row; empty for the others
    bool hasTag;                     // carries an entry in the tag store
};

/** All 47 code buttons, page by page in the order of their frames. */
extern const std::array<CodeButtonRow, 47> kCodeButtons;

/** The row of a control, or nullptr when the control is not a code button. */
const CodeButtonRow* FindCodeButton(std::string_view control);

// ---- Computed fragments: from lists, options, check boxes and the level box.
// A list position is -1 while nothing is chosen.

/** "Afflict": the fixed prefix plus the status pair; without a choice the prefix alone. */
std::string AfflictFragment(std::int16_t affliction);
/**
 * "Teleport": "1F 41 05 " first when fading to white, then "1F 21 " and the
 * place: the first entry of the location list is the game's 01; nothing
 * chosen gives "FFFF".
 */
std::string TeleportFragment(bool fadeToWhite, std::int16_t location);
std::string PlaySfxFragment(std::int16_t soundEffect);
/** "1F 00 00 " + the track + " ": the first entry of the music list is track 01; nothing chosen gives "FFFF". */
std::string PlayMusicFragment(std::int16_t music);
std::string AddToPartyFragment(std::int16_t member);
std::string RemoveFromPartyFragment(std::int16_t member);
std::string SpecialEventFragment(std::int16_t event);

enum class PsiSkill { TeleportAlpha, TeleportBeta, StarstormAlpha, StarstormOmega };
/**
 * "Give PSI": recipient byte 01 for Ness, 04 for Poo, then the skill byte the
 * game knows the skill by: Teleport α 01, Starstorm α 02, Starstorm Ω 03,
 * Teleport β 04.
 */
std::string GivePsiFragment(bool recipientIsNess, PsiSkill skill);

/** Level members in fragment order: Ness, Paula, Jeff, Poo. */
using LevelTicks = std::array<bool, 4>;
/**
 * "Set Level": one level code per ticked member, in order; empty when none is
 * ticked. No result when the level text is not a whole number from 0 to 99.
 */
std::optional<std::string> SetLevelFragment(std::string_view level, const LevelTicks& ticked);

// ---- Dialog-driven fragments: formed when their dialog is confirmed.

std::string PauseFragment(std::string_view length);       // "10 " + length + " "
std::string GetMoneyFragment(std::string_view amount);    // "1D 08 " + AmountBytes + " "
std::string LoseMoneyFragment(std::string_view amount);   // "1D 09 " + AmountBytes + " "
std::string ItemNamesFragment(std::string_view number);   // "1C 05 " + ItemByte + " "
std::string GetItemFragment(std::string_view number);     // "1D 0E FF " + ItemByte + " "
std::string LoseItemFragment(std::string_view number);    // "1D 01 FF " + ItemByte + " "
std::string NamesFragment(std::int16_t name);             // "1C 02 " + HexByte + " "
std::string ValuesFragment(std::int16_t value);           // "1C 01 " + ValueByte + " "
/** "1C 06 " + HexByte(town + 1) + " ": the first town is 01; nothing chosen gives "1C 06 FFFF ". */
std::string TownsFragment(std::int16_t town);

enum class TextFont { Regular, MrSaturn };
std::string FontFragment(TextFont font);                  // "1F 30 " or "1F 31 "

enum class FancyGraphic { Smaaash, YouWon };
std::string FancyTextFragment(FancyGraphic graphic);      // "1C 08 01 " or "1C 08 02 "

/** The link entry that the address and flag dialogs leave behind: AddressBytes(address). */
std::string LinkEntry(std::string_view address);
/** "Goto Link" around a link entry: "0A " + entry + "00 ". */
std::string GotoLinkFragment(std::string_view linkEntry);
/** "Goto-and-Return Link" around a link entry: "08 " + entry + "00 ". */
std::string GotoAndReturnLinkFragment(std::string_view linkEntry);

/** The two-choice menu; the choices stand as plain text between codes. */
std::string MenuFragment(std::string_view choice1, std::string_view choice2,
                         std::string_view address1, std::string_view address2);

std::string SetFlagFragment(std::string_view flag);       // "04 " + flag + " "
std::string ResetFlagFragment(std::string_view flag);     // "05 " + flag + " "
/** "06 " + flag + " " + AddressBytes(target) + "00 ". */
std::string GotoIfFlagFragment(std::string_view flag, std::string_view target);

}  // namespace hexmonger
