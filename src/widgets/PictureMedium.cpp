/*
 * Points a drawing at the pixels of a caller's image: Prepare wraps them in a canvas, with system
 * colours from the application's palette, and returns a target laid out for the outer window size.
 */
#include "widgets/PictureMedium.h"

#include <QGuiApplication>

#include "plot/TargetLayout.h"
#include "services/SystemColours.h"
#include "widgets/VectorState.h"

namespace vorta {

PictureMedium::PictureMedium(QImage& image, QSize outer, const PlotSettings& settings,
                             HorizonTables& tables)
    : image_(image), outer_(outer), settings_(settings), tables_(tables) {}

std::optional<PlotTarget> PictureMedium::Prepare() {
  // Whatever was painted before, the drawing starts at full speed.
  ClearUpperVectorState();
  // Calling bits() first detaches an image that shares its pixels, so no other copy is drawn on.
  canvas_.emplace(reinterpret_cast<uint32_t*>(image_.bits()), image_.width(), image_.height(),
                  static_cast<int32_t>(image_.bytesPerLine()),
                  SystemColoursOf(QGuiApplication::palette()));
  return ScreenTarget(outer_.width(), outer_.height(), settings_, tables_, *canvas_);
}

}  // namespace vorta
