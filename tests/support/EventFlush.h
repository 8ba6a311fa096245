// Handles every event already posted, and those they post in turn: what a check that nothing
// more happens needs before it looks, in place of a sleep.
#pragma once

#include <QCoreApplication>

namespace vorta::test {

inline void FlushPostedEvents() {
  // A handled event may post another (a queued redraw, a deferred delete): a few rounds take
  // those too.
  for (int round = 0; round < 4; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

}  // namespace vorta::test
