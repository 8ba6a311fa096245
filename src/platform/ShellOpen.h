// Hands a document or address to the desktop's default action.
#pragma once

#include <QString>

class QWidget;

namespace vorta {

// Opens file with its default action; parameters, directory and show_mode are what a caller would
// pass a system shell (the desktop opener takes none of them). The answer is not looked at.
void ShellOpen(QWidget* owner, const QString& file, const QString& parameters,
               const QString& directory, int show_mode);

}  // namespace vorta
