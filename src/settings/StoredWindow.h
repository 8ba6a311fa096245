// The main window's size and state as the settings file keeps them.
#pragma once

#include <cstdint>

#include "settings/IniProfile.h"

namespace vorta {

// The main window's size as designed: the size without stored settings, and a maximised one's.
inline constexpr int kDesignWidth = 553;
inline constexpr int kDesignHeight = 393;

struct StoredWindow {
  bool maximised = false;  // the low byte of Stato is 1
  // The outer size it restores to: the design size when maximised, else the stored one.
  int width = kDesignWidth;
  int height = kDesignHeight;
};

// The side that a stored Width or Height asks for: its low 16 bits, unsigned.
int StoredSide(int32_t value);

// Stato, Width and Height of [PRINCIPALE].
StoredWindow ReadStoredWindow(const IniProfile& ini);

}  // namespace vorta
