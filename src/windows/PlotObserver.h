// What the window's plot commands tell an observer, at moments they fix themselves rather than
// at times a clock would guess: the polls of each drawing on the screen or the page, and the end
// of each plot command.
#pragma once

#include "plot/ObservedPoll.h"

namespace vorta {

class PlotObserver : public PollObserver {
 public:
  bool Polled(int64_t /*poll*/) override { return false; }
  // A plot command has ended: its drawing finished or stopped, or it was refused with a warning.
  virtual void CommandEnded() {}
};

}  // namespace vorta
