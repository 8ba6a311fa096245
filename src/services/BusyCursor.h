// The hourglass for the whole application while a long command works.
#pragma once

namespace vorta {

// Sets the application's wait cursor for its lifetime, or until Restore.
class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

  // Back to the normal cursor now (idempotent).
  void Restore();

 private:
  bool active_ = true;
};

}  // namespace vorta
