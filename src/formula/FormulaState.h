// The typed formula under evaluation: at most 100 characters, a length and a 1-based position.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vorta {

// The formula limit: a drawing evaluates, and the check looks at, no more characters than these.
constexpr std::size_t kFormulaMaxLength = 100;

struct FormulaState {
  // Positions 1..FormulaLen are FormulaBuffer[0..FormulaLen-1]; nothing beyond FormulaLen is read.
  std::array<char, kFormulaMaxLength> FormulaBuffer{};
  uint8_t FormulaLen = 0;
  uint8_t FormulaPos = 1;

  // Keeps the first 100 characters of text, sets FormulaLen to their count and FormulaPos to 1.
  void Load(std::string_view text);
};

}  // namespace vorta
