/*
 * Looks up keys of the table and converts their texts, leaving the parsing to ParseInt32 and
 * ParseNumber.
 */
#include "settings/PlotKeys.h"

#include <optional>
#include <stdexcept>
#include <type_traits>

#include "formula/Arithmetic.h"
#include "settings/NumberText.h"

namespace vorta {
namespace {

template <KeyForm form, class Field>
constexpr bool FormIs() {
  return std::is_same_v<std::variant_alternative_t<static_cast<size_t>(form), PlotField>, Field>;
}
// FormOf casts the variant's index straight to KeyForm, so reordering one list alone would give
// keys the wrong form.
static_assert(FormIs<KeyForm::kColour, uint32_t PlotSettings::*>() &&
                  FormIs<KeyForm::kNumber, float PlotSettings::*>() &&
                  FormIs<KeyForm::kLowByte, uint8_t PlotSettings::*>() &&
                  FormIs<KeyForm::kText, std::string PlotSettings::*>() &&
                  FormIs<KeyForm::kBoolean, bool PlotSettings::*>(),
              "KeyForm follows the alternatives of PlotField");

}  // namespace

int32_t DefaultInteger(const PlotKey& key) {
  // The key's form is not checked: "0,1" throws, but a number key's "50" passes.
  const std::optional<int32_t> value = ParseInt32(key.default_text);
  if (!value) {
    throw std::logic_error("the default of " + std::string(key.name) + " is not an integer");
  }
  return *value;
}

const PlotKey& PlotKeyNamed(std::string_view name) {
  for (const PlotKey& key : kPlotKeys) {
    if (key.name == name) return key;
  }
  throw std::logic_error("no settings key " + std::string(name));
}

// With factor 100 the text "0,5" gives 50; rounding a text such as "0,1" to float first would
// scale its rounding error too.
float NumberOf(const PlotKey& key, std::string_view text) {
  // The factor applies before the rounding to float.
  return StoreFloat(ParseNumber(text) * key.factor);
}

}  // namespace vorta
