// --render: the surface the main window would draw, as a picture of its drawing area or as the
// printed page.
#pragma once

#include <QSize>
#include <QString>
#include <optional>
#include <string>

#include "cli/CommandLine.h"
#include "plot/DrawingFailure.h"

namespace vorta {

struct RenderRequest {
  QString output;                   // its ending names what it gets (PNG, PDF, JPEG, BMP, PPM)
  std::optional<int> builtin;       // list number 1..42 of a built-in formula
  std::optional<QString> formula;   // a typed formula, checked as the formula field's
  std::optional<QSize> size;        // the main window's outer size
  std::optional<QString> settings;  // another settings file than the program's Vorta.Ini
  std::string output_path;          // output and settings as file names, byte for byte
  std::optional<std::string> settings_path;
  QString executable_path;
  std::string data_dir;  // where the program's own Vorta.Ini is (DataFolderOf), without settings
};

// The smallest and largest outer width and height --size takes.
inline constexpr int kLeastSide = 1;
inline constexpr int kLargestSide = 10000;

// Draws and writes the file; returns the failing point when one ended the drawing early (the
// file then holds what was drawn before it). Throws CommandFailure (or WrongCommand) with the
// user's text; the output file is then as it was. Needs a QApplication; writes no settings.
std::optional<DrawingFailure> Render(const RenderRequest& request,
                                     DrawingAreaFunction drawing_area);

}  // namespace vorta
