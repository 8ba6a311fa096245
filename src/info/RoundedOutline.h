// A window outline with rounded corners, as a region a top-level window can be masked with.
#pragma once

#include <QRegion>
#include <QSize>

namespace vorta {

// The rounded rectangle from (0, 0) over size, each corner cut by an ellipse ellipse_width wide
// and ellipse_height high (clamped to the size). Built row by row from whole pixels, so it is the
// same on every screen: a pixel belongs to it when its centre lies inside the outline.
QRegion RoundedOutline(QSize size, int ellipse_width, int ellipse_height);

}  // namespace vorta
