// The C library's locale switched for a while, as a program started under LANG=<name> has it.
#pragma once

#include <clocale>
#include <string>

namespace vorta::test {

// Sets every locale category to name for its lifetime; the previous locale comes back after.
class ScopedLocale {
 public:
  explicit ScopedLocale(const char* name) : saved_(std::setlocale(LC_ALL, nullptr)) {
    active_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ScopedLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  // False when the system has no such locale (the locale is then unchanged).
  bool Active() const { return active_; }

 private:
  std::string saved_;
  bool active_ = false;
};

// The name of an installed locale whose decimal separator is the comma, or nullptr.
inline const char* FindCommaLocale() {
  for (const char* name : {"it_IT.UTF-8", "it_IT.utf8", "it_IT", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
    const ScopedLocale locale(name);
    if (locale.Active() && std::string(std::localeconv()->decimal_point) == ",") return name;
  }
  return nullptr;
}

}  // namespace vorta::test
