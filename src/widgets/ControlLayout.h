// A fixed dialog's layout as one table: each control's role, caption and place. The dialog's
// constructor reads it, and its tests hold the controls against it.
#pragma once

#include <QRect>
#include <QString>
#include <cstddef>

namespace vorta {

// One control: its caption (none for a control without text) and its place, left and top in its
// parent, width and height.
template <class Role>
struct ControlPlace {
  Role role;
  const char16_t* caption;
  QRect place;
};

// True when layout holds one entry per role in the roles' order, last the role last: then a
// role's entry is found by its index.
template <class Role, std::size_t N>
constexpr bool OneEntryPerRoleInOrder(const ControlPlace<Role> (&layout)[N], Role last) {
  for (std::size_t i = 0; i < N; ++i) {
    if (static_cast<std::size_t>(layout[i].role) != i) return false;
  }
  return N == static_cast<std::size_t>(last) + 1;
}

// The place and the caption of role's control, in a layout that OneEntryPerRoleInOrder accepts.
template <class Role, std::size_t N>
constexpr QRect PlaceIn(const ControlPlace<Role> (&layout)[N], Role role) {
  return layout[static_cast<std::size_t>(role)].place;
}
template <class Role, std::size_t N>
QString CaptionIn(const ControlPlace<Role> (&layout)[N], Role role) {
  return QString::fromUtf16(layout[static_cast<std::size_t>(role)].caption);
}

}  // namespace vorta
