/*
 * Translates between program colours and Qt's, resolving system colours through a table made from
 * the palette. The table is built anew for every ToQColor call, so a changed palette takes effect
 * at once and nothing is cached.
 */
#include "services/SystemColours.h"

namespace vorta {
namespace {

using Role = QPalette::ColorRole;

// The classic desktop's system colours 0..31, each given the nearest palette role.
// clang-format off
constexpr Role kRoles[32] = {
    Role::Button,      Role::Window,          Role::Highlight,       Role::Window,       // 0-3
    Role::Base,        Role::Base,            Role::Shadow,          Role::Text,         // 4-7
    Role::WindowText,  Role::HighlightedText, Role::Button,          Role::Button,       // 8-11
    Role::Dark,        Role::Highlight,       Role::HighlightedText, Role::Button,       // 12-15
    Role::Dark,        Role::PlaceholderText, Role::ButtonText,      Role::WindowText,   // 16-19
    Role::Light,       Role::Shadow,          Role::Midlight,        Role::ToolTipText,  // 20-23
    Role::ToolTipBase, Role::Button,          Role::Link,            Role::Highlight,    // 24-27
    Role::Window,      Role::Highlight,       Role::Base,            Role::Button};      // 28-31
// clang-format on

}  // namespace

SystemColourTable SystemColoursOf(const QPalette& palette) {
  SystemColourTable table{};
  // The index also runs through kRoles, so the table must not grow beyond its 32 entries.
  for (std::size_t i = 0; i < table.size(); ++i) {
    // The Active group keeps the colours the same whether or not a window has the focus.
    table[i] = palette.color(QPalette::Active, kRoles[i]).rgb();
  }
  return table;
}

QColor ToQColor(uint32_t colour, const QPalette& palette) {
  return QColor::fromRgb(ToArgb(colour, SystemColoursOf(palette)));
}

uint32_t ToPlainColour(const QColor& colour) {
  const QRgb rgb = colour.rgb();
  // QRgb holds red above green above blue, so red and blue change places: red 255, green 128, blue
  // 0 gives 0x000080FF.
  return static_cast<uint32_t>(qRed(rgb)) | static_cast<uint32_t>(qGreen(rgb)) << 8 |
         static_cast<uint32_t>(qBlue(rgb)) << 16;
}

}  // namespace vorta
