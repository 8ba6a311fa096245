// The one symbol of vorta-printing.so: its printers, as PrintModule.h describes them.
#include <QPageSize>
#include <QPrinter>

#include "printing/PrintModule.h"
#include "printing/SystemPrinter.h"

namespace vorta {
namespace {

PagePrinter* NewSystemPrinter(const QString& fallback_pdf) {
  return new SystemPrinter(fallback_pdf);
}

PageFilePrinter* NewLetterPdfPrinter(const QString& file) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(file);
  printer->setPageSize(QPageSize(QPageSize::Letter));
  return new SystemPrinter(std::move(printer));
}

constexpr PrintModuleEntry kEntry = {&NewSystemPrinter, &NewLetterPdfPrinter};

}  // namespace
}  // namespace vorta

// Its name is kPrintModuleSymbol's.
extern "C" __attribute__((visibility("default"))) const vorta::PrintModuleEntry*
vorta_print_module_1() {
  return &vorta::kEntry;
}
