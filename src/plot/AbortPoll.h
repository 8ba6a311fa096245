// What the drawing asks of the abort key.
#pragma once

namespace vorta {

class AbortPoll {
 public:
  virtual ~AbortPoll() = default;
  // True when the Delete key is down now and went down since the previous poll.
  virtual bool AbortRequested() = 0;
};

}  // namespace vorta
