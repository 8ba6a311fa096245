// Hands a document or address to the desktop's default action.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace vorta {

// The shell's plain "show" mode, the one the program's callers pass.
constexpr int kShowPlain = 5;

// Opens file with its default action; parameters, directory and show_mode are what a caller would
// pass a system shell (the desktop opener takes none of them). The answer is not looked at.
void ShellOpen(QWidget* owner, const QString& file, const QString& parameters,
               const QString& directory, int show_mode);

// What a window calls to open a document; ShellOpen itself, or a recorder in tests.
using ShellOpener =
    std::function<void(QWidget* owner, const QString& file, const QString& parameters,
                       const QString& directory, int show_mode)>;

}  // namespace vorta
