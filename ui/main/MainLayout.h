#pragma once

// The main window's design as data: where every page, frame and control
// stands, in twips relative to its parent (the client area, a page or a frame).

#include <array>
#include <string_view>

namespace hexmonger {

struct TwipsPlace {
    int left;
    int top;
    int width;
    int height;
};

/** A category page: a frame of its own, all seven stacked on one spot. */
struct PageDesign {
    std::string_view name;     // "Text"
    std::string_view caption;  // "Text Codes"
    std::string_view chooser;  // the bottom-row button that shows it
};
inline constexpr TwipsPlace kPagePlace{0, 120, 6495, 3495};
extern const std::array<PageDesign, 7> kPages;

/** A group frame on a page, or inside another frame. */
struct FrameDesign {
    std::string_view name;
    std::string_view parent;   // a page or a frame
    std::string_view caption;
    TwipsPlace place;
};
extern const std::array<FrameDesign, 21> kFrames;

/** A control inside a frame. */
struct ControlDesign {
    std::string_view name;
    std::string_view frame;
    TwipsPlace place;
};
extern const std::array<ControlDesign, 47> kCodeButtonPlaces;
extern const std::array<ControlDesign, 6> kListPlaces;

/** An option button or check box with its caption. */
struct ChoiceDesign {
    std::string_view name;
    std::string_view frame;
    std::string_view caption;
    TwipsPlace place;
};
extern const std::array<ChoiceDesign, 8> kOptions;
extern const std::array<ChoiceDesign, 4> kLevelChecks;  // Ness, Paula, Jeff, Poo

inline constexpr TwipsPlace kLevelLabelPlace{120, 300, 300, 285};   // "Lv." in Frame20
inline constexpr TwipsPlace kLevelBoxPlace{420, 270, 495, 315};     // Text2 in Frame20

/** The two bottom-row button pages on the same five places. */
struct BottomButtonDesign {
    std::string_view name;
    std::string_view caption;
    int buttonPage;  // 0: shown at start; 1: shown after "Next..."
    int left;
};
inline constexpr int kBottomRowTop = 3720;
inline constexpr int kBottomButtonWidth = 1215;
inline constexpr int kBottomButtonHeight = 975;
extern const std::array<BottomButtonDesign, 10> kBottomRow;

inline constexpr int kClientWidth = 6540;
inline constexpr int kClientHeight = 4740;

/** The teleport frame's animated caption, one step per tick. */
inline constexpr std::string_view kBaseStartCaption = "All";
inline constexpr std::array<std::string_view, 7> kBaseCaptions{
    "Teleport", "codes", "are", "still", "under", "construction!", "construction!"};
inline constexpr int kCaptionTickMs = 160;

}  // namespace hexmonger
