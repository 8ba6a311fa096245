// The screen's target on a picture: the main window's drawing area, or the command line's image
// of it.
#pragma once

#include <QImage>
#include <QSize>
#include <optional>

#include "plot/Canvas.h"
#include "plot/DrawingJob.h"
#include "plot/PlotTarget.h"
#include "settings/PlotSettings.h"

namespace vorta {

// Points go straight into image's pixels (Format_RGB32, as its owner filled it), placed as on a
// main window of outer size (frame included). What stops the drawing and what becomes of the
// picture is the user's to add. image, settings and tables must outlive the drawing.
class PictureMedium : public DrawingMedium {
 public:
  PictureMedium(QImage& image, QSize outer, const PlotSettings& settings, HorizonTables& tables);

  std::optional<PlotTarget> Prepare() override;
  void Finish() override {}
  // Where the drawing has set pixels so far: nowhere outside this rectangle of the image.
  PixelRect Reached() const { return tables_.Reached(image_.width(), image_.height()); }

 private:
  QImage& image_;
  QSize outer_;
  const PlotSettings& settings_;
  HorizonTables& tables_;
  std::optional<PixelBufferCanvas> canvas_;
};

}  // namespace vorta
