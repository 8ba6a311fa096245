/*
 * Works in two passes: the first pairs each OPZIONI key of the table with its entry, the second
 * writes the pairs through the profile. The checks on the entries all sit in the first pass.
 */
#include "settings/OptionsSection.h"

#include <stdexcept>

#include "settings/PlotKeys.h"

namespace vorta {
namespace {

// The entry for key, checked against the key's form; null when there is none.
const OptionEntry* EntryFor(const PlotKey& key, const std::vector<OptionEntry>& entries) {
  const OptionEntry* found = nullptr;
  for (const OptionEntry& entry : entries) {
    if (entry.key != key.name) continue;
    const bool colour = std::holds_alternative<uint32_t>(entry.value);
    // The scan goes on after a match, so that a second entry for the same key is caught here.
    if (found != nullptr || colour != (FormOf(key) == KeyForm::kColour)) {
      throw std::logic_error("a wrong or repeated entry for " + std::string(key.name));
    }
    found = &entry;
  }
  return found;
}

}  // namespace

void WriteOptions(IniProfile& ini, const std::vector<OptionEntry>& entries) {
  std::vector<std::pair<const PlotKey*, const OptionEntry*>> steps;
  for (const PlotKey& key : kPlotKeys) {
    if (key.section != kSectionOpzioni) continue;
    if (const OptionEntry* entry = EntryFor(key, entries)) steps.emplace_back(&key, entry);
  }
  // Repeated entries have already thrown, so fewer steps than entries means some entry matched no
  // key.
  if (steps.size() != entries.size()) throw std::logic_error("an entry names no OPZIONI key");
  for (const auto& [key, entry] : steps) {
    if (const auto* colour = std::get_if<uint32_t>(&entry->value)) {
      // The cast keeps the 32 bits: 0x8000000F is written as -2147483633.
      ini.WriteInteger(key->section, key->name, static_cast<int32_t>(*colour));
    } else {
      ini.WriteString(key->section, key->name, std::get<std::string>(entry->value));
    }
  }
}

}  // namespace vorta
