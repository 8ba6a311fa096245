// A drawing's polls told to an observer before they are answered. The polls come at places the
// drawing itself fixes (after rows, and every thousand or so points inside them), so whoever
// watches can act at a known moment of a drawing that is provably still running.
#pragma once

#include <cstdint>

#include "plot/AbortPoll.h"

namespace vorta {

class PollObserver {
 public:
  virtual ~PollObserver() = default;
  // poll counts the polls of one drawing from 1, whichever of the two kinds it is. True ends the
  // drawing at this poll as the abort key would (a watcher's own time limit).
  virtual bool Polled(int64_t poll) = 0;
};

// Tells every poll to the observer (when there is one), then asks the poll it wraps.
class ObservedPoll final : public AbortPoll {
 public:
  ObservedPoll(AbortPoll& poll, PollObserver* observer) : poll_(poll), observer_(observer) {}
  bool AbortRequested() override { return Tell() || poll_.AbortRequested(); }
  bool AbortWithinRow() override { return Tell() || poll_.AbortWithinRow(); }

 private:
  bool Tell() { return observer_ != nullptr && observer_->Polled(++polls_); }

  AbortPoll& poll_;
  PollObserver* observer_;
  int64_t polls_ = 0;
};

}  // namespace vorta
