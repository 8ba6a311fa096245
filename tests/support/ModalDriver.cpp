#include "support/ModalDriver.h"

#include <QApplication>
#include <QScopeGuard>
#include <QVariant>

namespace vorta::test {
namespace {

// The count of live drivers is kept on the application object, which the watchdog can see.
constexpr char kLiveDrivers[] = "vortaModalDrivers";

void AddLiveDrivers(int delta) {
  const int live = qApp->property(kLiveDrivers).toInt() + delta;
  qApp->setProperty(kLiveDrivers, live);
}

}  // namespace

ModalDriver::ModalDriver() {
  AddLiveDrivers(1);
  timer_.setInterval(5);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  timer_.start();
}

ModalDriver::~ModalDriver() {
  timer_.stop();
  AddLiveDrivers(-1);
}

ModalDriver& ModalDriver::Then(Step step) {
  steps_.enqueue(std::move(step));
  return *this;
}

void ModalDriver::Poll() {
  if (in_step_ || steps_.isEmpty()) return;
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || modal == last_ || !modal->isVisible()) return;
  last_ = modal;
  ++handled_;
  const Step step = steps_.dequeue();
  // A step may open a nested modal loop (a click that shows a message box); no new step starts
  // inside it until this one has returned.
  in_step_ = true;
  const auto step_done = qScopeGuard([this] { in_step_ = false; });
  step(modal);
}

bool ModalDriverActive() { return qApp->property(kLiveDrivers).toInt() > 0; }

}  // namespace vorta::test
