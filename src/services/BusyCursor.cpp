/*
 * Pushes a wait cursor on Qt's stack of override cursors and pops that one entry exactly once.
 */
#include "services/BusyCursor.h"

#include <QApplication>

namespace vorta {

BusyCursor::BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

BusyCursor::~BusyCursor() { Restore(); }

void BusyCursor::Restore() {
  if (active_) QApplication::restoreOverrideCursor();
  active_ = false;
}

}  // namespace vorta
