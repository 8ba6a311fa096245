// A failing file step; what() names the file (and, where known, the reason).
#pragma once

#include <stdexcept>
#include <string>

namespace vorta {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace vorta
