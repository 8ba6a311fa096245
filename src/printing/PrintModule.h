// The seam to the system's printer: Qt's print support and CUPS live in a module of the
// program's own, vorta-printing.so beside the executable, opened at the first print, so that a
// start loads neither.
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "printing/PageFilePrinter.h"
#include "printing/PagePrinter.h"
#include "settings/FileError.h"

namespace vorta {

// What the module hands out. Each printer is made in the module and deleted through its virtual
// destructor; a loaded module stays for the run.
struct PrintModuleEntry {
  // The current printer: the system's default queue, else its first; with none installed, the
  // PDF file fallback_pdf.
  PagePrinter* (*system_printer)(const QString& fallback_pdf);
  // The PDF file file on a Letter page; its page comes back whole from EndFileDocument.
  PageFilePrinter* (*letter_pdf_printer)(const QString& file);
};

// The module's file name, and the one symbol it exports: a function without arguments that
// returns its PrintModuleEntry. The number goes up whenever the entry or the printer interfaces
// change, so that a module of another build is refused instead of called.
inline constexpr char kPrintModuleFile[] = VORTA_PRINT_MODULE_FILE;
inline constexpr char kPrintModuleSymbol[] = "vorta_print_module_1";

// A module that is missing or cannot be loaded. what() is the user's message, in the encoding of
// file names, as for every FileError.
class PrintSupportMissing : public FileError {
 public:
  using FileError::FileError;
};

// The module's entry: the one already in this process (a program linked with the module), else
// that of the module in folder, loaded now. Throws PrintSupportMissing.
const PrintModuleEntry& LoadPrintModule(const std::string& folder);

// The folder of the running executable, where it finds its module.
std::string RunningProgramFolder();

// The module's printers, from the module beside the running executable; both throw
// PrintSupportMissing.
std::unique_ptr<PagePrinter> MakeSystemPrinter(const QString& fallback_pdf);
std::unique_ptr<PageFilePrinter> MakeLetterPdfPrinter(const QString& file);

}  // namespace vorta
