// The main window's drawing area for an outer size, without a window on the screen.
#pragma once

#include <QSize>
#include <QString>

namespace vorta {

// The size of the picture a drawing leaves in the main window when its outer size, frame
// included, is outer_size on a desktop that puts no frame around it, with the formula panel
// shown or hidden. Lays out a main window of the program at executable_path that is never shown;
// reads no settings but its geometry and writes none. Needs a QApplication.
QSize MainWindowDrawingArea(const QString& executable_path, QSize outer_size,
                            bool formula_panel_shown);

}  // namespace vorta
