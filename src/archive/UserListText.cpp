/*
 * Builds a numbered list item from a formula, and cuts an item back to the caption behind its
 * number.
 */
#include "archive/UserListText.h"

#include "archive/ArchiveText.h"
#include "formula/FormulaState.h"

namespace vorta {

std::string UserItemText(std::size_t position, std::string_view formula) {
  const std::size_t number = position + 1;
  std::string text = "[";
  if (number < 10) text += '0';
  text += std::to_string(number);
  text += "] Z = ";
  text += formula;
  return text;
}

std::string ItemCaption(std::string_view item) {
  const std::size_t bracket = item.find(']');
  // An item without a bracket is its own caption, from position 0.
  const std::size_t start = bracket == std::string_view::npos ? 0 : bracket + 1;
  return std::string(item.substr(start));
}

}  // namespace vorta
