// The position rules of the formula's text walk (FormulaWalk): positions are 1-based, nothing
// past FormulaLen is read, and the 8-bit position saturates instead of wrapping.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "formula/Characters.h"
#include "formula/FormulaState.h"

namespace vorta {

// Reads formula.FormulaBuffer at formula.FormulaPos and moves FormulaPos on.
class FormulaCursor {
 public:
  // What CharAt gives outside the text.
  static constexpr int kNoChar = -1;

  // The length is read once, here: no walk changes it, and each of its steps needs it.
  explicit FormulaCursor(FormulaState& formula)
      : formula_(formula), last_(std::min<std::size_t>(formula.FormulaLen, kFormulaMaxLength)) {}

  uint8_t Position() const { return formula_.FormulaPos; }

  // Last readable position, FormulaLen when the cursor was made. FormulaLen is never above the
  // buffer's size when it comes from Load; the clamp keeps a hand-set length from reaching
  // outside the buffer.
  std::size_t LastPosition() const { return last_; }

  bool PastEnd() const { return formula_.FormulaPos > LastPosition(); }

  // The character at a 1-based position, or kNoChar outside 1..FormulaLen: this is the only place
  // that reads the buffer one character at a time.
  int CharAt(std::size_t position) const {
    if (position < 1 || position > LastPosition()) return kNoChar;
    return static_cast<unsigned char>(formula_.FormulaBuffer[position - 1]);
  }

  int Current() const { return CharAt(formula_.FormulaPos); }

  // True when the characters from the position spell word; a shorter rest of the text never
  // matches.
  bool WordHere(std::string_view word) const {
    const std::size_t first = formula_.FormulaPos;
    if (first < 1 || first + word.size() - 1 > LastPosition()) return false;
    return std::string_view(formula_.FormulaBuffer.data() + (first - 1), word.size()) == word;
  }

  // number = digit [ digit ]
  // The length of the number that begins at the position (0 when none does), its value in value.
  unsigned NumberHere(int& value) const {
    const int first = Current();
    if (!IsDigit(first)) return 0;
    const int second = CharAt(Position() + 1u);
    if (!IsDigit(second)) {
      value = DigitValue(first);
      return 1;
    }
    value = DigitValue(first) * 10 + DigitValue(second);
    return 2;
  }

  // Moves the position on by count. Past the end every open term returns at once, so there the
  // exact figure no longer matters; saturating (instead of wrapping the 8-bit position) keeps it
  // past the end.
  void Advance(unsigned count) {
    formula_.FormulaPos = static_cast<uint8_t>(std::min(formula_.FormulaPos + count, 255u));
  }

 private:
  FormulaState& formula_;
  std::size_t last_;
};

}  // namespace vorta
