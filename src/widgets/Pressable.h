// A control that is no button but acts when pressed, as a picture that opens an address does.
// A screen reader reads it as a link and can press it (AccessibleNames).
#pragma once

namespace vorta {

class Pressable {
 public:
  // Whether pressing does anything: a control without an action is read as what it shows.
  virtual bool CanPress() const = 0;
  // Acts exactly as a click does.
  virtual void Press() = 0;

 protected:
  ~Pressable() = default;
};

}  // namespace vorta
