#include "printing/PageFile.h"

#include <QDir>
#include <QStandardPaths>

namespace vorta {

bool IsCompletePdf(std::string_view bytes) {
  if (bytes.substr(0, 5) != "%PDF-") return false;
  // The trailer's last lines: "startxref", the offset, "%%EOF", and at most a line end after it.
  std::string_view tail = bytes.substr(bytes.size() > 1024 ? bytes.size() - 1024 : 0);
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r')) tail.remove_suffix(1);
  constexpr std::string_view kEnd = "%%EOF";
  if (tail.size() < kEnd.size() || tail.substr(tail.size() - kEnd.size()) != kEnd) return false;
  return tail.find("startxref") != std::string_view::npos;
}

QString DefaultPdfFile() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
      .filePath(QStringLiteral("Vorta.pdf"));
}

}  // namespace vorta
