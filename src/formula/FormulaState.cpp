#include "formula/FormulaState.h"

#include <algorithm>

namespace vorta {

void FormulaState::Load(std::string_view text) {
  const std::size_t count = std::min(text.size(), kFormulaMaxLength);
  // The rest of the buffer keeps whatever an earlier formula left there: the evaluation reads only
  // up to FormulaLen, so clearing it would only hide a read past the end.
  std::copy_n(text.data(), count, FormulaBuffer.begin());
  FormulaLen = static_cast<uint8_t>(count);
  FormulaPos = 1;
}

}  // namespace vorta
