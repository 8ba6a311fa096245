/*
 * Translates the program's 32-bit colours into Qt colours by way of a palette. The palette is
 * first laid out as a table by system colour index, and ToArgb then either picks an entry from it
 * or repacks a plain colour.
 */
#include "platform/SystemColours.h"

namespace vorta {

SystemColourTable SystemColoursOf(const QPalette& palette) {
  // Indexes of the classic desktop's colour table, each given the nearest palette role.
  using R = QPalette::ColorRole;
  // The position is the index, so the order must hold: 0x80000005 has low byte 5 and takes Base,
  // 0x8000000F takes entry 15, Button. A missing entry would still compile, shifting the later
  // ones and leaving the last at role 0, WindowText.
  static constexpr R kRoles[32] = {R::Button,
                                   R::Window,
                                   R::Highlight,
                                   R::Window,  // 0-3
                                   R::Base,
                                   R::Base,
                                   R::Shadow,
                                   R::Text,  // 4-7
                                   R::WindowText,
                                   R::HighlightedText,
                                   R::Button,
                                   R::Button,  // 8-11
                                   R::Dark,
                                   R::Highlight,
                                   R::HighlightedText,
                                   R::Button,  // 12-15
                                   R::Dark,
                                   R::PlaceholderText,
                                   R::ButtonText,
                                   R::WindowText,  // 16-19
                                   R::Light,
                                   R::Shadow,
                                   R::Midlight,
                                   R::ToolTipText,  // 20-23
                                   R::ToolTipBase,
                                   R::Button,
                                   R::Link,
                                   R::Highlight,  // 24-27
                                   R::Window,
                                   R::Highlight,
                                   R::Base,
                                   R::Button};  // 28-31
  SystemColourTable table{};
  for (int i = 0; i < 32; ++i) {
    // The Active group is named so that the colours stay the same when the window loses focus.
    table[static_cast<std::size_t>(i)] = palette.color(QPalette::Active, kRoles[i]).rgb();
  }
  return table;
}

QColor ToQColor(uint32_t colour, const QPalette& palette) {
  // The table is rebuilt on every call, even for a plain colour.
  return QColor::fromRgb(ToArgb(colour, SystemColoursOf(palette)));
}

}  // namespace vorta
