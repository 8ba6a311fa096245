// Hands a document or address to the desktop's default action.
#pragma once

#include <QString>
#include <functional>

namespace vorta {

// Opens document (a file, an address, or "MailTo: " and a mail address) with its default action.
// The desktop's opener takes nothing else: no parameters, no working directory, no way of showing.
// The answer is not looked at.
void ShellOpen(const QString& document);

// What a window calls to open a document; ShellOpen itself, or a recorder in tests.
using ShellOpener = std::function<void(const QString& document)>;

}  // namespace vorta
