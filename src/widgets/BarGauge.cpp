#include "widgets/BarGauge.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

namespace vorta {

BarGauge::BarGauge(int minimum, int maximum, QWidget* parent) : QProgressBar(parent) {
  setOrientation(Qt::Vertical);
  setRange(minimum, maximum);
  setValue(minimum);
  setTextVisible(false);
  // A style sheet, not the palette: styles differ in which role fills the bar.
  const QString face = QGuiApplication::palette().color(QPalette::Button).name();
  setStyleSheet(QStringLiteral("QProgressBar { background-color: %1; border: 1px solid black; }"
                               "QProgressBar::chunk { background-color: #000080; }")
                    .arg(face));
}

void BarGauge::SetPosition(int position) {
  const int clamped = std::clamp(position, minimum(), maximum());
  if (clamped == value()) return;
  setValue(clamped);
  repaint();
}

}  // namespace vorta
