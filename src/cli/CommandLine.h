// Vorta.Exe's command line: rendering a surface to a file and explaining a formula, on the same
// core as the window, without a window or a display.
#pragma once

#include <QSize>
#include <QString>

namespace vorta {

// What the main window makes of an asked outer size: the outer size it takes (never below its
// minimum size) and its drawing area.
struct WindowLayout {
  QSize outer;
  QSize area;
};

// The layout of the main window at an outer size, with or without the formula panel; the windows
// supply it.
using DrawingAreaFunction = WindowLayout (*)(const QString& executable_path, QSize outer_size,
                                             bool formula_panel_shown);

// True when the arguments ask for the command line rather than the window: the first one begins
// with "--".
bool WantsCommandLine(int argc, char** argv);

// Runs the command line: what was asked goes to stdout, errors to stderr. The exit status is 0
// when done, 1 when it could not be done (also under an executable name other than Vorta.Exe,
// which it says), 2 for a wrong command line, 3 when a failing point ended the drawing early.
int RunCommandLine(int argc, char** argv, DrawingAreaFunction drawing_area);

}  // namespace vorta
