// A printer page to draw on, as the print dialog and the command line's PDF use it.
#pragma once

#include <optional>

#include "plot/DrawingJob.h"
#include "printing/PagePlot.h"
#include "printing/PagePrinter.h"
#include "settings/PlotSettings.h"

namespace vorta {

// Prepare turns the printer's page to landscape, measures it (PageAspect, PageScale) and begins
// the document; Finish ends it, Abandon withdraws a begun one. What else the page carries (a
// title) and what stops its drawing is the user's to add. printer, page and settings must
// outlive the drawing.
class PageMedium : public DrawingMedium {
 public:
  PageMedium(PagePrinter& printer, PagePlot& page, const PlotSettings& settings);

  std::optional<PlotTarget> Prepare() override;
  void Finish() override;
  void Abandon() override;

 protected:
  PagePrinter& printer_;
  PagePlot& page_;
  const PlotSettings& settings_;

 private:
  bool begun_ = false;
};

}  // namespace vorta
