// How the OPZIONI section is written: the Options dialog writes all eleven keys, the main
// window's view gestures the view keys they changed; both through this one writer, so that the
// order and the forms are the same.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "settings/IniProfile.h"

namespace vorta {

struct OptionEntry {
  std::string_view key;                       // an OPZIONI key of kPlotKeys
  std::variant<uint32_t, std::string> value;  // a colour as the file holds it, or a number's text
};

// Writes the entries in the key table's order, whatever order they come in: a colour as its
// signed integer, a number's text exactly as given. A key that cannot be written throws
// FileError and the keys before it stay written. An entry that names no OPZIONI key, or gives a
// colour's key a text or a number's key a colour, is a logic_error, raised before anything is
// written.
void WriteOptions(IniProfile& ini, const std::vector<OptionEntry>& entries);

}  // namespace vorta
