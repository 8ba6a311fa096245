// A vertical bar gauge: a navy bar on the button face, no text, shown at once on every change.
#pragma once

#include <QProgressBar>

namespace vorta {

class BarGauge final : public QProgressBar {
 public:
  BarGauge(int minimum, int maximum, QWidget* parent);

  // Moves the bar (a position outside the range stops at its end) and repaints it now: while a
  // page is drawn nothing else repaints the window.
  void SetPosition(int position);
};

}  // namespace vorta
