#pragma once

// The pictures of the fancy-text buttons: the game's two special graphics,
// drawn here as purple pixel lettering on black from a small pixel font.

#include <QImage>

namespace hexmonger {

/** "SMAAAASH!!", 187 x 42 pixels. */
QImage SmaaashPicture();
/** "YOU WON !", 188 x 30 pixels. */
QImage YouWonPicture();

}  // namespace hexmonger
