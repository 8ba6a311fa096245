/*
 * Stores the message as Latin-1 bytes; characters outside Latin-1 are not preserved.
 */
#include "printing/PagePrinter.h"

namespace vorta {

PrinterError::PrinterError(const QString& message)
    : std::runtime_error(message.toLatin1().toStdString()) {}

}  // namespace vorta
