#pragma once

// The program's own pictures: pixel art drawn from tables in code, built on
// first use and kept for the run. All need a running QGuiApplication.

#include <QIcon>
#include <QPixmap>
#include <array>
#include <string_view>

namespace hexmonger::pictures {

/** Size of each splash sprite and dance frame, in pixels. */
inline constexpr QSize kSpriteSize{16, 24};
/** Size of each bottom-row button picture, in pixels. */
inline constexpr QSize kButtonPictureSize{40, 32};
/** Size of the splash screen's background picture, in pixels. */
inline constexpr QSize kSplashBackgroundSize{631, 308};
/** Size of the About box's portrait, in pixels. */
inline constexpr QSize kPortraitSize{32, 44};

/** The main window's icon: the face of Monty, the Hexmonger mascot. */
QIcon WindowIcon();

/**
 * The picture of a bottom-row button, kButtonPictureSize, by the button's
 * control name ("Command1", "Command2", "Command24", "Command26", "Command27",
 * "Command37", "Command38", "Link", "Command49"). A null pixmap for
 * "Command50", which has no picture, and for any other name.
 */
QPixmap BottomRowPicture(std::string_view control);

/** The splash screen's background, kSplashBackgroundSize, with the title drawn in. */
QPixmap SplashBackground();

/**
 * The splash screen's corner sprites for Image1 to Image8, kSpriteSize each.
 * Images 2k-1 and 2k are the two frames of the character in one corner.
 */
std::array<QPixmap, 8> SplashSprites();

/** The About box's four dance frames R(0) to R(3), kSpriteSize each. */
std::array<QPixmap, 4> DanceFrames();

/** The About box's portrait of Monty, kPortraitSize. */
QPixmap Portrait();

}  // namespace hexmonger::pictures
