#pragma once

// The numbered design names of the windows' controls, by what they are, for
// tests: the program keeps the design's names ("Command44"), and a test says
// which control it means. Each constant is spelled as the name itself, so a
// constant stands wherever the name's text did.

namespace hexmonger::testkit::controls {

// ---- The main window (ui/main/MainLayout.cpp, core/codetext/Catalogue.cpp).

// Menu items.
inline constexpr char kNewCode[] = "Comman3";            // Actions ▸ New Code
inline constexpr char kEndCode[] = "Comman17";           // Actions ▸ End Code
inline constexpr char kEnterText[] = "Comman16";         // Actions ▸ Enter Text...
inline constexpr char kShowBlock[] = "Comman2";          // Actions ▸ Show Block
inline constexpr char kCopyBlock[] = "Comman12";         // Actions ▸ Copy Block to Clipboard
inline constexpr char kClearEntireBlock[] = "Comman18";  // File ▸ Clear Entire Block

// The bottom row: the page switches.
inline constexpr char kBasicTextCodes[] = "Command1";       // bottom row: Basic Text Codes
inline constexpr char kInteractiveCodes[] = "Command2";     // bottom row: Interactive Codes
inline constexpr char kTeleportationCodes[] = "Command24";  // bottom row: Teleportation Codes
inline constexpr char kWindowCodes[] = "Command26";         // bottom row: Window Codes
inline constexpr char kNext[] = "Command27";                // bottom row: Next...
inline constexpr char kPrevious[] = "Command37";            // bottom row: Previous
inline constexpr char kMusicAndSoundEffectCodes[] =
    "Command38";                                           // bottom row: Music + Sound Effect Codes
inline constexpr char kPlotDefiningCodes[] = "Command49";  // bottom row: Plot-Defining Codes
inline constexpr char kThisSpaceForRent[] = "Command50";   // bottom row: This Space For Rent

// Code buttons, by caption, page by page.
inline constexpr char kNewLine[] = "Command4";                // New Line
inline constexpr char kClearWindow[] = "Command5";            // Clear Window
inline constexpr char kEndOfString[] = "Command6";            // End of String
inline constexpr char kWaitWithPrompt[] = "Command7";         // Wait for Input, Prompt
inline constexpr char kWaitWithoutPrompt[] = "Command8";      // Wait for Input, no Prompt
inline constexpr char kPause[] = "Command9";                  // Pause
inline constexpr char kChangeText[] = "Command10";            // Change Text
inline constexpr char kFancyText[] = "Command11";             // Fancy Text
inline constexpr char kValues[] = "Command14";                // Values
inline constexpr char kNames[] = "Command15";                 // Names
inline constexpr char kItemNames[] = "Command13";             // Item Names
inline constexpr char kTeleportLocations[] = "Command19";     // Teleport Locations
inline constexpr char kPerformerOfTheAction[] = "Command20";  // Performer of the Action
inline constexpr char kTargetOfTheAction[] = "Command21";     // Target of the Action
inline constexpr char kGetAnItem[] = "Command3";              // Get an Item
inline constexpr char kLoseAnItem[] = "Command12";            // Lose an Item
inline constexpr char kGetMoney[] = "Command16";              // Get Money
inline constexpr char kLoseMoney[] = "Command17";             // Lose Money
inline constexpr char kAfflict[] = "Command18";               // Afflict
inline constexpr char kHpToFull[] = "Command22";              // HP to Full
inline constexpr char kPpToFull[] = "Command23";              // PP to Full
inline constexpr char kTeleport[] = "Command25";              // Teleport
inline constexpr char kCloseAllWindows1800[] =
    "Command28";  // Close All Windows (the battle window's, 18 00)
inline constexpr char kOpenBattleWindow[] = "Command29";        // Open A Rectangular Battle Window
inline constexpr char kOpenInBattleTextWindow[] = "Command30";  // Open An In-Battle Text Window
inline constexpr char kBattlePause[] = "Command42";             // Battle Pause
inline constexpr char kCloseAllWindows1804[] = "Command31";     // Close All Windows (18 04)
inline constexpr char kVerticallyCenterText[] = "Command32";    // Vertically Center Text
inline constexpr char kDisplayCashCount[] = "Command33";        // Display Cash Count
inline constexpr char kShowStatusScreen[] = "Command34";        // Show Status Screen
inline constexpr char kCloseStatusScreen[] = "Command35";       // Close Status Screen
inline constexpr char kOpenHugeTextWindow[] = "Command36";      // Open Huge Text Window
inline constexpr char kPlaySfx[] = "Command39";                 // Play SFX
inline constexpr char kPlayMusic[] = "Command41";               // Play Music
inline constexpr char kReloadOriginalMusic[] = "Command40";     // Reload Original Music
inline constexpr char kFadeOut[] = "Command54";                 // Fade Out
inline constexpr char kGotoLink[] = "Command43";                // Goto Link
inline constexpr char kGotoAndReturnLink[] = "Command44";       // Goto-and-Return Link
inline constexpr char kMakeAMenu[] = "Command45";               // Let's Make a Menu!
inline constexpr char kSetEventFlag[] = "Command46";            // Set an Event Flag
inline constexpr char kResetEventFlag[] = "Command47";          // Reset an Event Flag
inline constexpr char kGotoIfFlagIsSetLink[] = "Command48";     // Goto-If-Flag-Is-Set Link
inline constexpr char kAddToParty[] = "Command51";              // Add to Party
inline constexpr char kRemoveFromParty[] = "Command52";         // Remove from Party
inline constexpr char kCallSpecialEvent[] = "Command55";        // Call Special Event
inline constexpr char kGivePsi[] = "Command53";                 // Give PSI
inline constexpr char kSetLevel[] = "Command56";                // Set Level

// The pages' other controls.
inline constexpr char kTypical[] = "Option1";         // Teleport: Typical
inline constexpr char kFadeToWhite[] = "Option2";     // Teleport: Fade to White
inline constexpr char kRecipientNess[] = "Option3";   // Give PSI, recipient: Ness
inline constexpr char kRecipientPoo[] = "Option4";    // Give PSI, recipient: Poo
inline constexpr char kTeleportAlpha[] = "Option5";   // Give PSI, skill: Teleport α
inline constexpr char kTeleportBeta[] = "Option6";    // Give PSI, skill: Teleport β
inline constexpr char kStarstormAlpha[] = "Option7";  // Give PSI, skill: Starstorm α
inline constexpr char kStarstormOmega[] = "Option8";  // Give PSI, skill: Starstorm Ω
inline constexpr char kLevelNess[] = "Check1";        // Set Level: Ness
inline constexpr char kLevelPaula[] = "Check2";       // Set Level: Paula
inline constexpr char kLevelJeff[] = "Check3";        // Set Level: Jeff
inline constexpr char kLevelPoo[] = "Check4";         // Set Level: Poo
inline constexpr char kLevelBox[] = "Text2";          // Set Level: the level box (Lv.)
inline constexpr char kThanksStrip[] = "Text1";       // Thank You Mode's scrolling strip

// ---- The parameter dialogs (ui/dialogs/): each numbers its own controls.
namespace dialog {
inline constexpr char kConfirm[] = "Command1";  // the button that confirms; Change Text's and Fancy
                                                // Text's first choice
inline constexpr char kSecondChoice[] = "Command2";  // Change Text's and Fancy Text's second choice
inline constexpr char kFirstBox[] = "Text1";         // the first text box
inline constexpr char kSecondBox[] = "Text2";        // the second text box
inline constexpr char kThirdBox[] = "Text3";         // the third text box (Let's Make a Menu!)
inline constexpr char kFourthBox[] = "Text4";        // the fourth text box (Let's Make a Menu!)
inline constexpr char kPickList[] = "Combo1";        // a picker dialog's list
inline constexpr char kFirstLabel[] = "Label1";      // the labels, in the design's order
inline constexpr char kSecondLabel[] = "Label2";
inline constexpr char kThirdLabel[] = "Label3";
}  // namespace dialog

// ---- Secret Descriptions (secrets/SecretDescriptions.cpp).
namespace secret_descriptions {
inline constexpr char kIntroduction[] = "Label1";
inline constexpr char kThankYouFrame[] = "Frame1";
inline constexpr char kThankYouDescription[] = "Label2";
inline constexpr char kHackerFrame[] = "Frame2";
inline constexpr char kHackerDescription[] = "Label3";
inline constexpr char kOk[] = "Command1";
}  // namespace secret_descriptions

// ---- The About box (ui/media/About.cpp).
namespace about {
inline constexpr char kLastLine[] = "Label6";  // "Well, that's about it. Enjoy!"
/** The four dancers, left to right. */
inline constexpr const char* kDancers[] = {"Image5", "Image2", "Image3", "Image4"};
}  // namespace about

}  // namespace hexmonger::testkit::controls
