// The abort key: a poll that lets pending events through while swallowing all user input, and
// notices only the Delete key going down and up.
#pragma once

#include <QObject>

#include "plot/AbortPoll.h"

namespace vorta {

// Live for the length of one drawing: while it exists, no command of any window can start.
class DeleteKeyPoll final : public QObject, public AbortPoll {
 public:
  DeleteKeyPoll();
  ~DeleteKeyPoll() override;

  // True when Delete is down at this poll and went down since the previous poll.
  bool AbortRequested() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool down_ = false;
  bool pressed_since_poll_ = false;
};

}  // namespace vorta
