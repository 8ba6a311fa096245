// The formula check on any text, against a plain scan of the text written here on its own.
#include <cstdint>
#include <string>
#include <string_view>

#include "formula/FormulaCheck.h"
#include "formula/FormulaState.h"
#include "fuzz/FuzzCheck.h"

namespace vorta::fuzz {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Scans the first 100 characters from position 1. Each scan position holds a single sign or
// letter of the language, a whole word (the scan goes on after its "("), or a digit from which
// at most two digits run, counted up to the end; the scan ends once the position it examined is
// at or beyond the last. Then the "(" and ")" of the whole part must be as many.
bool PlainScan(std::string_view text) {
  const std::string_view f = text.substr(0, kFormulaMaxLength);
  const std::size_t n = f.size();
  // The program's choice for an empty text: nothing to draw, so it is refused.
  if (n == 0) return false;
  bool valid = true;
  std::size_t position = 1;
  for (;;) {
    const char c = f[position - 1];
    std::size_t examined = position;
    if (std::string_view("XY()+-*/").find(c) != std::string_view::npos) {
      // a sign or a variable
    } else if (f.substr(position - 1, 4) == "SIN(" || f.substr(position - 1, 4) == "COS(") {
      examined = position + 3;
    } else if (f.substr(position - 1, 5) == "SQRT(") {
      examined = position + 4;
    } else if (IsDigit(c)) {
      std::size_t run = 0;
      while (position - 1 + run < n && IsDigit(f[position - 1 + run])) ++run;
      if (run > 2) valid = false;
    } else {
      valid = false;
    }
    if (examined >= n) break;
    position = examined + 1;
  }
  std::size_t opening = 0;
  std::size_t closing = 0;
  for (const char c : f) {
    opening += c == '(';
    closing += c == ')';
  }
  return valid && opening == closing;
}

}  // namespace
}  // namespace vorta::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace vorta::fuzz;
  const std::string_view text = AsText(data, size);
  const bool program = vorta::IsFormulaAcceptable(text);
  if (program != PlainScan(text)) {
    Broken("the check decides as the plain scan does", text,
           std::string("check ") + (program ? "accepts" : "rejects") + ", plain scan " +
               (program ? "rejects" : "accepts"));
  }
  return 0;
}
