// A failing file step; what() names the file (and, where known, the reason).
#pragma once

#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vorta {

class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "<action> <file_name>: <reason>", as in "Unable to write to /home/u/Vorta.New: No space left on
// device".
inline FileError FileStepError(std::string_view action, const std::string& file_name,
                               std::string_view reason) {
  return FileError(std::string(action) + " " + file_name + ": " + std::string(reason));
}

// The same with the system's words for an errno value.
inline FileError FileStepError(std::string_view action, const std::string& file_name, int error) {
  return FileStepError(action, file_name, std::string_view(std::strerror(error)));
}

}  // namespace vorta
