// Answers modal dialogs in place of a person: each expected modal window, as it appears, is
// handed to the next step (keys, clicks, checks). While a driver lives, the test main's watchdog
// leaves modal windows alone.
#pragma once

#include <QPointer>
#include <QQueue>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace vorta::test {

class ModalDriver {
 public:
  using Step = std::function<void(QWidget* modal)>;

  ModalDriver();
  ~ModalDriver();
  ModalDriver(const ModalDriver&) = delete;
  ModalDriver& operator=(const ModalDriver&) = delete;

  // Runs step on the next modal window that appears (a window already handled does not count).
  ModalDriver& Then(Step step);
  // Steps not yet run; a test usually expects none left.
  int Pending() const { return static_cast<int>(steps_.size()); }
  // Modal windows handed to a step so far.
  int Handled() const { return handled_; }

 private:
  void Poll();

  QQueue<Step> steps_;
  QTimer timer_;
  QPointer<QWidget> last_;
  int handled_ = 0;
  bool in_step_ = false;
};

// True while a ModalDriver lives: the watchdog then leaves modal windows alone.
bool ModalDriverActive();

}  // namespace vorta::test
