// The texts of the Functions dialog's list items, and what is stored of a chosen item.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorta {

// The user list's item for the formula at position (counted from 0): "[" + number + "] Z = " +
// formula, the number counted from 1, written with two digits below 10 ("[01]") and in plain
// decimal from 10 on ("[10]", "[100]").
std::string UserItemText(std::size_t position, std::string_view formula);

// The caption of an item of either list: its text from the blank after the first "]" to the end
// (" Z = X*Y" for "[05] Z = X*Y"), whole, so that a formula of up to 100 characters keeps every
// character in the caption it is stored and drawn by.
std::string ItemCaption(std::string_view item);

}  // namespace vorta
