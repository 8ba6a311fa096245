// The program's icon: a wire-mesh surface, in the sizes the program carries.
#pragma once

#include <QIcon>

namespace vorta {

// The name under which the desktop knows the program: its desktop entry, icon and metainfo.
inline constexpr char kApplicationId[] = VORTA_APP_ID;

QIcon ProgramIcon();

// Names the program to the desktop by its entry's id and gives every window the program icon.
void PresentToDesktop();

}  // namespace vorta
