// The surface and its title on a printer page, as the print dialog prints them.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "plot/AbortPoll.h"
#include "plot/DrawMesh.h"
#include "plot/DrawingFailure.h"
#include "plot/DrawingState.h"
#include "plot/PlotTarget.h"
#include "printing/PagePrinter.h"
#include "settings/PlotSettings.h"

namespace vorta {

// One page's drawing: the page's horizon tables (PageMaxRow, PageMinRow), its own point and
// formula state, PageAspect and PageScale. A fresh one holds zeros.
class PagePlot {
 public:
  PagePlot();

  // PageAspect from the page size of printer (already in landscape), PageScale = Grandezza.
  // Throws ArithmeticError for a page of no height.
  void Measure(const PagePrinter& printer, const PlotSettings& settings);

  // Draws the surface on the begun page with the mesh traversal; any failure ends the drawing
  // and what was drawn stays. Typed sources read formula_text. Returns the failing point, when
  // an arithmetic failure ended the drawing.
  std::optional<DrawingFailure> DrawSurface(PagePrinter& printer, const PlotSettings& settings,
                                            FormulaSource source, const std::string& formula_text,
                                            AbortPoll& abort, MeshGauges* gauges);

  // Writes title at the top of the begun page, centred.
  static void WriteTitle(PagePrinter& printer, const QString& title);

  float PageAspect() const { return page_aspect_; }
  float PageScale() const { return page_scale_; }

 private:
  HorizonTables tables_;
  DrawingState state_;
  float page_aspect_ = 0.0f;
  float page_scale_ = 0.0f;
};

}  // namespace vorta
