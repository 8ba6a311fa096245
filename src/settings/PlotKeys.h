// The one table of the settings keys behind PlotSettings: section, key, default text and the
// field each one fills.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "settings/PlotSettings.h"

namespace vorta {

// The field a key fills; its type is the key's form.
using PlotField =
    std::variant<uint32_t PlotSettings::*,     // a colour (an integer key)
                 float PlotSettings::*,        // a number (a decimal-comma text)
                 uint8_t PlotSettings::*,      // the low byte of an integer key
                 std::string PlotSettings::*,  // a text
                 bool PlotSettings::*>;        // a boolean (an integer key, non-zero is true)

enum class KeyForm { kColour, kNumber, kLowByte, kText, kBoolean };

struct PlotKey {
  std::string_view section;
  std::string_view name;
  // The default as the file would hold it; numbers keep their decimal comma.
  std::string_view default_text;
  PlotField field;
  // A number's converted value is multiplied by this before it is stored (exact for 1).
  long double factor = 1;
};

// In the order the file lists them: the Options dialog reads and writes OPZIONI in this order,
// the Functions dialog writes FUNZIONI in it. LoadPlotSettings has an order of its own.
inline constexpr std::array<PlotKey, 14> kPlotKeys = {{
    {kSectionOpzioni, kKeyColoreSuperficie, "0", &PlotSettings::ColoreSuperficie},
    {kSectionOpzioni, kKeyColorePerimetro, "255", &PlotSettings::ColorePerimetro},
    {kSectionOpzioni, kKeyColoreSfondo, "-2147483633", &PlotSettings::ColoreSfondo},
    {kSectionOpzioni, kKeySpazioX, "0,1", &PlotSettings::SpazioX},
    {kSectionOpzioni, kKeySpazioY, "0,5", &PlotSettings::SpazioY100, 100},
    {kSectionOpzioni, kKeyDefinizioneX, "0,01", &PlotSettings::DefinizioneX},
    {kSectionOpzioni, kKeyDefinizioneY, "0,01", &PlotSettings::DefinizioneY},
    {kSectionOpzioni, kKeyGrandezza, "50", &PlotSettings::Grandezza},
    {kSectionOpzioni, kKeyPosizioneX, "1,9", &PlotSettings::PosizioneX},
    {kSectionOpzioni, kKeyPosizioneY, "1,8", &PlotSettings::PosizioneY},
    {kSectionOpzioni, kKeyProspettiva, "2", &PlotSettings::Prospettiva},
    {kSectionFunzioni, kKeyFunMem, "0", &PlotSettings::FunMem},
    {kSectionFunzioni, kKeyFunMemForm, "Z = 1", &PlotSettings::FunMemForm},
    {kSectionFunzioni, kKeyMemoria, "1", &PlotSettings::Memoria},
}};

constexpr KeyForm FormOf(const PlotKey& key) { return static_cast<KeyForm>(key.field.index()); }

// How many keys of the table are of one section and form.
constexpr size_t CountKeys(std::string_view section, KeyForm form) {
  size_t count = 0;
  for (const PlotKey& key : kPlotKeys) count += key.section == section && FormOf(key) == form;
  return count;
}

// The default of a colour, low-byte or boolean key as an integer.
int32_t DefaultInteger(const PlotKey& key);

// The key of kPlotKeys named name; a name the table does not hold is a logic_error.
const PlotKey& PlotKeyNamed(std::string_view name);

// What a number key's text puts into its field: converted in extended precision, times the
// key's factor, rounded to float. Throws as ParseNumber and StoreFloat do.
float NumberOf(const PlotKey& key, std::string_view text);

}  // namespace vorta
