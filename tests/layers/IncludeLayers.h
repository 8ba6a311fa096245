// The layer order of src/ and the check that every include runs down it: a folder includes only
// itself and the folders below it.
#pragma once

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vorta::test {

// From the bottom up, as src/CMakeLists.txt lists them and links their libraries: the core
// (standard library only), then the window layer.
#ifndef VORTA_LAYER_ORDER
#error "the build gives the layer order of src/ as VORTA_LAYER_ORDER"
#endif
inline std::vector<std::string_view> LayerOrder() {
  std::vector<std::string_view> order;
  std::string_view rest = VORTA_LAYER_ORDER;
  while (!rest.empty()) {
    const std::size_t comma = std::min(rest.find(','), rest.size());
    order.push_back(rest.substr(0, comma));
    rest.remove_prefix(std::min(comma + 1, rest.size()));
  }
  return order;
}

inline std::optional<std::size_t> LayerOf(std::string_view folder) {
  static const std::vector<std::string_view> order = LayerOrder();
  const auto found = std::find(order.begin(), order.end(), folder);
  if (found == order.end()) return std::nullopt;
  return static_cast<std::size_t>(found - order.begin());
}

// One include that reaches up or sideways, or into a folder the order does not know.
struct LayerFault {
  std::string file;
  int line = 0;
  std::string included;
};

// The faults among the lines of one file of folder (a folder of the order): an include of the
// form #include "folder/..." whose folder lies above the file's own, or is unknown.
inline std::vector<LayerFault> LayerFaults(std::string_view folder, const std::string& file,
                                           const std::string& text) {
  std::vector<LayerFault> faults;
  const std::optional<std::size_t> own = LayerOf(folder);
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, 8, "#include") != 0) continue;
    const std::size_t open = line.find('"', start);
    if (open == std::string::npos) continue;  // a system header
    const std::size_t slash = line.find('/', open);
    const std::size_t close = line.find('"', open + 1);
    if (slash == std::string::npos || close == std::string::npos || slash > close) continue;
    const std::string included = line.substr(open + 1, close - open - 1);
    const std::optional<std::size_t> target = LayerOf(line.substr(open + 1, slash - open - 1));
    if (!own || !target || *target > *own) faults.push_back({file, number, included});
  }
  return faults;
}

}  // namespace vorta::test
