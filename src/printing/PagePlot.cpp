#include "printing/PagePlot.h"

#include "plot/TargetLayout.h"

namespace vorta {

PagePlot::PagePlot() : tables_(kPageMaxColumns, kPageMinColumns) {}

void PagePlot::Measure(const PagePrinter& printer, const PlotSettings& settings) {
  const QSize page = printer.PageSize();
  page_aspect_ = PageAspectOf(page.width(), page.height());
  page_scale_ = settings.Grandezza;
}

std::optional<DrawingFailure> PagePlot::DrawSurface(PagePrinter& printer,
                                                    const PlotSettings& settings,
                                                    FormulaSource source,
                                                    const std::string& formula_text,
                                                    AbortPoll& abort, MeshGauges* gauges) {
  const QSize page = printer.PageSize();
  PlotTarget target = PageTarget(page.width(), page.height(), page_aspect_, page_scale_, tables_,
                                 printer.PageCanvas());
  try {
    DrawMesh(settings, target, source, formula_text, state_, abort, gauges);
  } catch (const ArithmeticError& error) {
    // A failing point ends the page's surface there.
    return DrawingFailure{state_.point.CurX, state_.point.CurY, error.fault()};
  } catch (...) {
    // So does any other failure of the drawing.
  }
  return std::nullopt;
}

void PagePlot::WriteTitle(PagePrinter& printer, const QString& title) {
  printer.TextOut(TitleLeft(printer.PageSize().width(), printer.TextWidth(title)), 0, title);
}

}  // namespace vorta
