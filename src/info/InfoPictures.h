// The Info dialog's own pictures, drawn in code at the screen's pixel density.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace vorta {

constexpr QSize kMailPictureSize(58, 48);
constexpr QSize kWebPictureSize(48, 48);
constexpr QSize kOkGlyphSize(16, 16);

// A globe with two envelopes flying past it.
QPixmap MailPicture(qreal device_pixel_ratio);
// A globe with the letters WWW across it.
QPixmap WebPicture(qreal device_pixel_ratio);
// The OK button's tick, with its normal and its disabled (greyed, embossed) state.
QIcon OkGlyph(qreal device_pixel_ratio);

}  // namespace vorta
