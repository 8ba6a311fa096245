/*
 * Draws a plot's surface and its title on a printed page. Measure keeps the aspect and scale that
 * DrawSurface later builds its target from, so it has to run first.
 */
#include "platform/PagePlot.h"

#include "plot/TargetLayout.h"

namespace vorta {

PagePlot::PagePlot() : tables_(kPageMaxColumns, kPageMinColumns) {}

void PagePlot::Measure(const PagePrinter& printer, const PlotSettings& settings) {
  const QSize page = printer.PageSize();
  page_aspect_ = PageAspectOf(page.width(), page.height());
  page_scale_ = settings.Grandezza;
}

void PagePlot::DrawSurface(PagePrinter& printer, const PlotSettings& settings, FormulaSource source,
                           const std::string& formula_text, AbortPoll& abort, MeshGauges* gauges) {
  const QSize page = printer.PageSize();
  PlotTarget target = PageTarget(page.width(), page.height(), page_aspect_, page_scale_, tables_,
                                 printer.PageCanvas());
  try {
    // An abort returns normally from here, so the caller cannot tell it from a finished mesh.
    DrawMesh(settings, target, source, formula_text, state_, abort, gauges);
  } catch (...) {
    // A failing point (or any other failure of the drawing) ends the page's surface there.
  }
}

// Does not depend on Measure: the title is placed from the widths of page and text alone.
void PagePlot::WriteTitle(PagePrinter& printer, const QString& title) {
  printer.TextOut(TitleLeft(printer.PageSize().width(), printer.TextWidth(title)), 0, title);
}

}  // namespace vorta
