// Hints in the status bar, never as tool tips: the hint of the control under the pointer (or of
// its nearest container that has one), or of the highlighted menu item, from every window.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace vorta {

class HintRouter : public QObject {
 public:
  // on_hint_changed runs only when the hint text changes. Installs itself on the application.
  explicit HintRouter(std::function<void(const QString&)> on_hint_changed,
                      QObject* parent = nullptr);
  ~HintRouter() override;

  const QString& CurrentHint() const { return hint_; }
  // The hint that widget shows: its own status tip or that of its nearest ancestor with one.
  static QString HintOf(const QWidget* widget);

  // Shows text in place of the hint until the pointer moves: a window that closes under a
  // resting pointer does not replace it.
  void Hold(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetHint(const QString& hint);

  std::function<void(const QString&)> on_hint_changed_;
  QString hint_;
  std::optional<QPoint> held_at_;  // where the pointer rested when a text was held
};

}  // namespace vorta
