/*
 * Reads the main window's state and size from the settings file, with the design size standing in
 * for missing keys.
 */
#include "settings/StoredWindow.h"

#include "settings/PlotSettings.h"

namespace vorta {

// Going through unsigned keeps the low bits of a negative value: -1 gives 65535, and 65536 gives
// 0.
int StoredSide(int32_t value) { return static_cast<int>(static_cast<uint32_t>(value) & 0xFFFFu); }

StoredWindow ReadStoredWindow(const IniProfile& ini) {
  StoredWindow stored;
  const int32_t stato = ini.ReadInteger(kSectionPrincipale, kKeyStato, 0);
  const int32_t width = ini.ReadInteger(kSectionPrincipale, kKeyWidth, kDesignWidth);
  const int32_t height = ini.ReadInteger(kSectionPrincipale, kKeyHeight, kDesignHeight);
  stored.maximised = (stato & 0xFF) == 1;
  if (!stored.maximised) {
    stored.width = StoredSide(width);
    stored.height = StoredSide(height);
  }
  return stored;
}

}  // namespace vorta
