// The formula check on any text, against a plain scan of the text written here on its own (the
// function words are the language's table).
#include <cstdint>
#include <string>
#include <string_view>

#include "formula/Characters.h"
#include "formula/FormulaCheck.h"
#include "formula/FormulaState.h"
#include "formula/FunctionWords.h"
#include "fuzz/FuzzCheck.h"

namespace vorta::fuzz {
namespace {

// The function word (the language's table) spelt from position on, if any.
const FunctionWord* WordAt(std::string_view f, std::size_t position) {
  for (const FunctionWord& word : kFunctionWords) {
    if (f.substr(position - 1, word.text.size()) == word.text) return &word;
  }
  return nullptr;
}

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
    } else if (const FunctionWord* word = WordAt(f, position)) {
      examined = position + word->text.size() - 1;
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
