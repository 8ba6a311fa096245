/*
 * Takes a page through landscape, measuring and beginning in that order, because the size follows
 * the orientation and the canvas needs a begun document.
 */
#include "printing/PageMedium.h"

namespace vorta {

PageMedium::PageMedium(PagePrinter& printer, PagePlot& page, const PlotSettings& settings)
    : printer_(printer), page_(page), settings_(settings) {}

std::optional<PlotTarget> PageMedium::Prepare() {
  printer_.SetLandscape();
  page_.Measure(printer_, settings_);
  printer_.BeginDocument();
  begun_ = true;
  return page_.Target(printer_);
}

void PageMedium::Finish() {
  printer_.EndDocument();
  // Stays true when EndDocument throws, so a later Abandon still aborts the document.
  begun_ = false;
}

void PageMedium::Abandon() {
  if (begun_) printer_.AbortDocument();
  begun_ = false;
}

}  // namespace vorta
