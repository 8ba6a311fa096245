#include "settings/PlotKeys.h"

#include <charconv>
#include <stdexcept>
#include <type_traits>

namespace vorta {
namespace {

template <KeyForm form, class Field>
constexpr bool FormIs() {
  return std::is_same_v<std::variant_alternative_t<static_cast<size_t>(form), PlotField>, Field>;
}
static_assert(FormIs<KeyForm::kColour, uint32_t PlotSettings::*>() &&
                  FormIs<KeyForm::kNumber, float PlotSettings::*>() &&
                  FormIs<KeyForm::kLowByte, uint8_t PlotSettings::*>() &&
                  FormIs<KeyForm::kText, std::string PlotSettings::*>() &&
                  FormIs<KeyForm::kBoolean, bool PlotSettings::*>(),
              "KeyForm follows the alternatives of PlotField");

}  // namespace

std::vector<const PlotKey*> KeysOf(std::string_view section, KeyForm form) {
  std::vector<const PlotKey*> keys;
  for (const PlotKey& key : kPlotKeys) {
    if (key.section == section && FormOf(key) == form) keys.push_back(&key);
  }
  return keys;
}

int32_t DefaultInteger(const PlotKey& key) {
  int32_t value = 0;
  const char* const end = key.default_text.data() + key.default_text.size();
  const auto [stop, error] = std::from_chars(key.default_text.data(), end, value);
  if (error != std::errc() || stop != end) {
    throw std::logic_error("the default of " + std::string(key.name) + " is not an integer");
  }
  return value;
}

}  // namespace vorta
