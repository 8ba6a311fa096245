// What the drawing asks of the abort key.
#pragma once

namespace vorta {

class AbortPoll {
 public:
  virtual ~AbortPoll() = default;
  // The poll at the drawing's fixed places (after each inner row; on the page also after each
  // boundary-row point): true when the Delete key is down now and went down since the previous
  // poll.
  virtual bool AbortRequested() = 0;
  // Asked inside rows every thousand or so points, so that a row of millions of points can be
  // stopped too; true ends the drawing there as AbortRequested would. It is asked often, so an
  // implementation looks at the clock first and at the key only now and then. Without one of its
  // own, rows are never stopped inside.
  virtual bool AbortWithinRow() { return false; }
};

}  // namespace vorta
