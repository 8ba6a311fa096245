#include "services/ErrorGuard.h"

#include <QFile>
#include <stdexcept>

#include "settings/FileError.h"

namespace vorta {

void ShowCurrentException(UserMessages& messages, QWidget* parent) {
  try {
    throw;
  } catch (const FileError& error) {
    // A file error names its file as the system encodes file names, not in Latin-1.
    messages.ShowMessage(parent, QFile::decodeName(error.what()));
  } catch (const std::exception& error) {
    messages.ShowMessage(parent, QString::fromLatin1(error.what()));
  } catch (...) {
    messages.ShowMessage(parent, QStringLiteral("Errore sconosciuto"));
  }
}

}  // namespace vorta
