// Vorta.Exe's command line: rendering a surface to a file and explaining a formula, on the same
// core as the window, without a window or a display.
#pragma once

#include <QSize>
#include <QString>

namespace vorta {

// The drawing area of the main window at an outer size, with or without the formula panel; the
// windows supply it.
using DrawingAreaFunction = QSize (*)(const QString& executable_path, QSize outer_size,
                                      bool formula_panel_shown);

// True when the arguments ask for the command line rather than the window: the first one begins
// with "--".
bool WantsCommandLine(int argc, char** argv);

// Runs the command line: what was asked goes to stdout, errors to stderr. The exit status is 0
// when done, 1 when it could not be done, 2 for a wrong command line; under an executable name
// other than Vorta.Exe it ends at once with 0, as the window does.
int RunCommandLine(int argc, char** argv, DrawingAreaFunction drawing_area);

}  // namespace vorta
