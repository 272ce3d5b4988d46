/*
 * Holds the main window's design as constant tables: seven category pages, the group frames on
 * them, and the code buttons, lists, option buttons, level check boxes and bottom-row buttons in
 * those frames. The tables link only by name. Each frame's parent is a page name, or Frame15 for
 * Frame17 and Frame18, and every control's frame field names an entry of kFrames. Places are
 * relative to that parent, so moving a frame moves everything inside it.
 */
#include "ui/main/MainLayout.h"

namespace hexmonger {

// Each chooser names a kBottomRow button. Text, Interactive, Teleport and Window have theirs on
// button page 0; SFX, Links and Plot have theirs on page 1. The caption is the page frame's title
// and can differ from the button's: "Text Codes" against "Basic Text Codes".
const std::array<PageDesign, 7> kPages{{
    {"Text", "Text Codes", "Command1"},
    {"Interactive", "Interactive Codes", "Command2"},
    {"Teleport", "Teleportation Codes", "Command24"},
    {"Window", "Window Codes", "Command26"},
    {"SFX", "Music + Sound Effect Codes", "Command38"},
    {"Links", "Link Codes", "Link"},
    {"Plot", "Plot-defining Codes", "Command49"},
}};

// Frame17 and Frame18 are placed inside Frame15, so Frame17's left of 105 is 105 twips into
// Frame15, not into the Plot page. Frame3 and Frame5 share a column: 360 + 1455 = 1815 leaves a
// 105-twip gap above Frame5 at 1920.
const std::array<FrameDesign, 21> kFrames{{
    {"Frame1", "Text", "Basic", {480, 240, 2535, 3135}},
    {"Frame2", "Text", "Display Codes", {3360, 240, 2775, 3135}},
    {"Frame4", "Interactive", "Give and Take", {360, 360, 2535, 3015}},
    {"Frame3", "Interactive", "Afflictions", {3240, 360, 3135, 1455}},
    {"Frame5", "Interactive", "Heal the Entire Party", {3240, 1920, 3135, 1455}},
    // Wider than designed, about the same centre: the two options stand side
    // by side, and their captions run wider in this font than in the design's.
    {"Frame6", "Teleport", "Style of Teleportation", {1800, 360, 3015, 855}},
    {"Frame7", "Teleport", "Location", {360, 1320, 5895, 975}},
    {"Base", "Teleport", "All", {2160, 2400, 2535, 975}},
    {"Frame8", "Window", "Battle Windows", {240, 360, 1935, 2895}},
    {"Frame9", "Window", "Regular Window", {2400, 360, 3615, 2895}},
    {"Frame10", "SFX", "Sound Effects", {240, 360, 6015, 1215}},
    {"Frame11", "SFX", "Music", {240, 1800, 6015, 1575}},
    {"Frame12", "Links", "Regular Links", {240, 360, 2415, 1695}},
    {"Frame13", "Links", "Menus", {240, 2160, 2415, 1095}},
    {"Frame14", "Links", "Event Flags", {3000, 360, 3135, 2895}},
    {"Frame16", "Plot", "Party Edit", {240, 240, 2775, 1935}},
    {"Frame19", "Plot", "Special Events", {240, 2160, 2775, 1215}},
    {"Frame15", "Plot", "Give PSI", {3120, 240, 3255, 1695}},
    {"Frame17", "Frame15", "Recipient", {105, 240, 825, 1335}},
    {"Frame18", "Frame15", "Skill", {975, 240, 1680, 1335}},
    {"Frame20", "Plot", "Change Level", {3120, 1920, 3255, 1455}},
}};

// Within a frame, positions step by size plus gap. In Frame1 the rows at 300, 990, 1680 and 2370
// step by 690, which is 615 + 75. The columns at 195 and 1365 leave 195 twips on each side of the
// 2535-wide frame, since 1365 + 975 = 2340. The Teleport page has only Command25, in Base.
const std::array<ControlDesign, 47> kCodeButtonPlaces{{
    // Text Codes: "Basic" in two columns, row by row.
    {"Command4", "Frame1", {195, 300, 975, 615}},
    {"Command5", "Frame1", {1365, 300, 975, 615}},
    {"Command6", "Frame1", {195, 990, 975, 615}},
    {"Command7", "Frame1", {1365, 990, 975, 615}},
    {"Command8", "Frame1", {195, 1680, 975, 615}},
    {"Command9", "Frame1", {1365, 1680, 975, 615}},
    {"Command10", "Frame1", {195, 2370, 975, 615}},
    {"Command11", "Frame1", {1365, 2370, 975, 615}},
    // "Display Codes": two rows of two, then two wide buttons.
    {"Command14", "Frame2", {120, 300, 1215, 615}},
    {"Command15", "Frame2", {1440, 300, 1215, 615}},
    {"Command13", "Frame2", {120, 990, 1215, 615}},
    {"Command19", "Frame2", {1440, 990, 1215, 615}},
    {"Command20", "Frame2", {120, 1680, 2535, 615}},
    {"Command21", "Frame2", {120, 2370, 2535, 615}},
    // Interactive Codes.
    {"Command3", "Frame4", {240, 300, 2055, 615}},
    {"Command12", "Frame4", {240, 975, 2055, 615}},
    {"Command16", "Frame4", {240, 1650, 2055, 615}},
    {"Command17", "Frame4", {240, 2325, 2055, 615}},
    {"Command18", "Frame3", {840, 780, 1455, 495}},
    {"Command22", "Frame5", {240, 360, 1245, 855}},
    {"Command23", "Frame5", {1650, 360, 1245, 855}},
    // Teleportation Codes.
    {"Command25", "Base", {480, 330, 1575, 495}},
    // Window Codes: battle windows one under the other, regular ones in two columns.
    {"Command28", "Frame8", {120, 300, 1695, 600}},
    {"Command29", "Frame8", {120, 945, 1695, 600}},
    {"Command30", "Frame8", {120, 1590, 1695, 600}},
    {"Command42", "Frame8", {120, 2235, 1695, 600}},
    {"Command31", "Frame9", {120, 300, 1620, 735}},
    {"Command32", "Frame9", {120, 1110, 1620, 735}},
    {"Command33", "Frame9", {120, 1920, 1620, 735}},
    {"Command34", "Frame9", {1875, 300, 1620, 735}},
    {"Command35", "Frame9", {1875, 1110, 1620, 735}},
    {"Command36", "Frame9", {1875, 1920, 1620, 735}},
    // Music + Sound Effect Codes.
    {"Command39", "Frame10", {3960, 360, 1935, 615}},
    {"Command41", "Frame11", {3960, 255, 1935, 390}},
    {"Command40", "Frame11", {3960, 705, 1935, 390}},
    {"Command54", "Frame11", {3960, 1155, 1935, 390}},
    // Link Codes.
    {"Command43", "Frame12", {240, 300, 1935, 555}},
    {"Command44", "Frame12", {240, 990, 1935, 555}},
    {"Command45", "Frame13", {240, 330, 1935, 555}},
    {"Command46", "Frame14", {240, 360, 2655, 615}},
    {"Command47", "Frame14", {240, 1215, 2655, 615}},
    {"Command48", "Frame14", {240, 2070, 2655, 615}},
    // Plot-defining Codes.
    {"Command51", "Frame16", {240, 840, 1095, 735}},
    {"Command52", "Frame16", {1440, 840, 1095, 735}},
    {"Command55", "Frame19", {480, 720, 1815, 375}},
    {"Command53", "Frame15", {2700, 600, 495, 735}},
    {"Command56", "Frame20", {840, 960, 1575, 375}},
}};

// In Frame10 and Frame11 the list runs from 240 to 3735, left of the buttons that start at 3960.
const std::array<ControlDesign, 6> kListPlaces{{
    {"Sickness", "Frame3", {240, 330, 2655, 315}},
    {"Tport", "Frame7", {240, 420, 5415, 315}},
    {"SFEx", "Frame10", {240, 480, 3495, 315}},
    {"Music", "Frame11", {240, 660, 3495, 315}},
    {"Party", "Frame16", {240, 360, 2295, 315}},
    {"Events", "Frame19", {240, 330, 2295, 315}},
}};

// Grouped by the frame they sit in: two teleport styles in Frame6, two recipients in Frame17 and
// four skills in Frame18.
const std::array<ChoiceDesign, 8> kOptions{{
    {"Option1", "Frame6", "Typical", {120, 360, 1005, 315}},
    {"Option2", "Frame6", "Fade to White", {1245, 360, 1650, 315}},
    {"Option3", "Frame17", "Ness", {75, 300, 735, 285}},
    {"Option4", "Frame17", "Poo", {75, 660, 735, 285}},
    {"Option5", "Frame18", "Teleport α", {90, 240, 1560, 255}},
    {"Option6", "Frame18", "Teleport β", {90, 495, 1560, 255}},
    {"Option7", "Frame18", "Starstorm α", {90, 750, 1560, 255}},
    {"Option8", "Frame18", "Starstorm Ω", {90, 1005, 1560, 255}},
}};

// Two columns by two rows, right of the "Lv." label and its box, which end at 420 + 495 = 915,
// before the first column at 1080.
const std::array<ChoiceDesign, 4> kLevelChecks{{
    {"Check1", "Frame20", "Ness", {1080, 255, 930, 285}},
    {"Check2", "Frame20", "Paula", {2100, 255, 1035, 285}},
    {"Check3", "Frame20", "Jeff", {1080, 570, 930, 285}},
    {"Check4", "Frame20", "Poo", {2100, 570, 1035, 285}},
}};

// Places are 1320 apart: a 1215-wide button plus a 105-twip gap, so the last button ends at 5280 +
// 1215 = 6495, the page width. "Next..." ends page 0 and "Previous" starts page 1. Command50
// chooses no page in kPages.
const std::array<BottomButtonDesign, 10> kBottomRow{{
    {"Command1", "Basic Text Codes", 0, 0},
    {"Command2", "Interactive Codes", 0, 1320},
    {"Command24", "Teleportation Codes", 0, 2640},
    {"Command26", "Window Codes", 0, 3960},
    {"Command27", "Next...", 0, 5280},
    {"Command37", "Previous", 1, 0},
    {"Command38", "Music + Sound Effect Codes", 1, 1320},
    {"Link", "Link Codes", 1, 2640},
    {"Command49", "Plot-Defining Codes", 1, 3960},
    {"Command50", "This Space For Rent", 1, 5280},
}};

}  // namespace hexmonger
