/*
 * Shows the exception now being handled by rethrowing it, so a call outside a handler ends in
 * std::terminate.
 */
#include "platform/ErrorGuard.h"

#include <stdexcept>

namespace vorta {

void ShowCurrentException(UserMessages& messages, QWidget* parent) {
  try {
    throw;
  } catch (const std::exception& error) {
    messages.ShowMessage(parent, QString::fromLatin1(error.what()));
  } catch (...) {
    messages.ShowMessage(parent, QStringLiteral("Errore sconosciuto"));
  }
}

}  // namespace vorta
