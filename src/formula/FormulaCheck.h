// Validation of a typed formula, without any message: the window shows the warning.
#pragma once

#include <string_view>

namespace vorta {

// True when the first 100 characters of text use only the language's characters and words, no
// number of three or more digits, and as many "(" as ")". An empty text is rejected.
bool IsFormulaAcceptable(std::string_view text);

}  // namespace vorta
