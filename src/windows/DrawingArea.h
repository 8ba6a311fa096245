// The main window's drawing area for an outer size, without a window on the screen.
#pragma once

#include <QSize>
#include <QString>

#include "cli/CommandLine.h"

namespace vorta {

// The outer size the main window takes when asked for outer_size (at least its minimum size) on a
// desktop that puts no frame around it, and the size of the picture a drawing leaves there, with
// the formula panel shown or hidden. Lays out a main window of the program at executable_path
// that is never shown; reads no settings but its geometry and writes none. Needs a QApplication;
// an empty area when the name is not the program's.
WindowLayout MainWindowDrawingArea(const QString& executable_path, QSize outer_size,
                                   bool formula_panel_shown);

}  // namespace vorta
