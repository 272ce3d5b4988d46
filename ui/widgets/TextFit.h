#pragma once

// Making a text fit the box it is drawn in. The design's fonts are not
// installed here and their stand-ins run wider, so a caption laid out for the
// design's box may need a smaller size to show whole.

#include <QFont>
#include <QRect>
#include <QString>

namespace hexmonger {

/**
 * The font, made smaller in steps of half a point as far as needed (but not
 * below 6 points), in which the whole of `text` fits `box` when drawn with the
 * given alignment and text flags (Qt::TextWordWrap to wrap it). A font given
 * in pixels shrinks a pixel at a time, down to 8 pixels.
 */
QFont FontToFit(QFont font, const QRect& box, int flags, const QString& text);

}  // namespace hexmonger
