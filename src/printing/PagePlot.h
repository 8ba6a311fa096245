// The surface and its title on a printer page, as the print dialog prints them.
#pragma once

#include <QString>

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

  // The page target on printer's begun page, with the page's own tables.
  PlotTarget Target(PagePrinter& printer);
  // The page's own point and formula state, which its drawings change (never the screen's).
  DrawingState& State() { return state_; }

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
