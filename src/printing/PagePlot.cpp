/*
 * Turns a printer page into a plot target; Measure must run before Target, which reads the page
 * size afresh but takes the aspect and scale that Measure stored.
 */
#include "printing/PagePlot.h"

#include "plot/TargetLayout.h"

namespace vorta {

PagePlot::PagePlot() : tables_(kPageMaxColumns, kPageMinColumns) {}

void PagePlot::Measure(const PagePrinter& printer, const PlotSettings& settings) {
  const QSize page = printer.PageSize();
  page_aspect_ = PageAspectOf(page.width(), page.height());
  page_scale_ = settings.Grandezza;
}

PlotTarget PagePlot::Target(PagePrinter& printer) {
  const QSize page = printer.PageSize();
  return PageTarget(page.width(), page.height(), page_aspect_, page_scale_, tables_,
                    printer.PageCanvas());
}

void PagePlot::WriteTitle(PagePrinter& printer, const QString& title) {
  printer.TextOut(TitleLeft(printer.PageSize().width(), printer.TextWidth(title)), 0, title);
}

}  // namespace vorta
