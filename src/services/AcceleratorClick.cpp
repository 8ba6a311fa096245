#include "services/AcceleratorClick.h"

#include <QAbstractButton>
#include <QEvent>
#include <QShortcutEvent>

namespace vorta {
namespace {

// Lives as a child of its button and watches that button alone.
class AcceleratorClick final : public QObject {
 public:
  explicit AcceleratorClick(QAbstractButton& button) : QObject(&button), button_(button) {
    button.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &button_ || event->type() != QEvent::Shortcut) return false;
    if (static_cast<QShortcutEvent*>(event)->isAmbiguous() || !button_.isEnabled()) return false;
    button_.setDown(true);
    button_.repaint();
    // click() lets the button up before it reports the click, so the command runs with the
    // button drawn as after a mouse click.
    button_.click();
    return true;
  }

 private:
  QAbstractButton& button_;
};

}  // namespace

void ClickAtOnceOnAccelerator(QAbstractButton& button) { new AcceleratorClick(button); }

}  // namespace vorta
