#include "printing/PrintModule.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <QFile>
#include <cerrno>
#include <filesystem>

namespace vorta {
namespace {

using EntryFunction = const PrintModuleEntry* (*)();

PrintSupportMissing Missing(const QString& text) {
  return PrintSupportMissing(
      QFile::encodeName(QStringLiteral("La stampa non \u00E8 disponibile: ") + text).toStdString());
}

const PrintModuleEntry& EntryOf(void* symbol) { return *reinterpret_cast<EntryFunction>(symbol)(); }

}  // namespace

const PrintModuleEntry& LoadPrintModule(const std::string& folder) {
  if (void* linked = dlsym(RTLD_DEFAULT, kPrintModuleSymbol)) return EntryOf(linked);
  const std::string file = folder + "/" + kPrintModuleFile;
  const QString shown = QFile::decodeName(file.c_str());
  struct stat status;
  if (stat(file.c_str(), &status) != 0 && errno == ENOENT) {
    throw Missing(QStringLiteral("manca il file %1.").arg(shown));
  }
  // Loaded once, whatever the number of calls: the loader counts the openings of one file. The
  // module is never closed, as the printers it made may outlive any caller.
  void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    // The loader's reason, without the file's name it starts with when the file itself is at
    // fault (a missing library it needs is named instead).
    std::string reason = dlerror();
    if (reason.rfind(file + ": ", 0) == 0) reason.erase(0, file.size() + 2);
    throw Missing(QStringLiteral("impossibile caricare %1 (%2).")
                      .arg(shown, QFile::decodeName(reason.c_str())));
  }
  // A library without the entry stays loaded too: what its initialisers registered may point
  // into it.
  void* entry = dlsym(module, kPrintModuleSymbol);
  if (entry == nullptr) {
    throw Missing(QStringLiteral("%1 \u00E8 di un'altra versione del programma.").arg(shown));
  }
  return EntryOf(entry);
}

std::string RunningProgramFolder() {
  std::error_code ignored;
  return std::filesystem::read_symlink("/proc/self/exe", ignored).parent_path().string();
}

std::unique_ptr<PagePrinter> MakeSystemPrinter(const QString& fallback_pdf) {
  return std::unique_ptr<PagePrinter>(
      LoadPrintModule(RunningProgramFolder()).system_printer(fallback_pdf));
}

std::unique_ptr<PageFilePrinter> MakeLetterPdfPrinter(const QString& file) {
  return std::unique_ptr<PageFilePrinter>(
      LoadPrintModule(RunningProgramFolder()).letter_pdf_printer(file));
}

}  // namespace vorta
