// Notices a top-level window whose native window was destroyed by another program (on X11 any
// client may destroy any window), which Qt itself never reports.
#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>

class QWidget;

namespace vorta {

class LostWindowWatch final : public QAbstractNativeEventFilter {
 public:
  // Calls lost once the native window of window is destroyed while window still uses it.
  LostWindowWatch(const QWidget& window, std::function<void()> lost);
  ~LostWindowWatch() override;
  LostWindowWatch(const LostWindowWatch&) = delete;
  LostWindowWatch& operator=(const LostWindowWatch&) = delete;

  bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* result) override;

 private:
  const QWidget& window_;
  std::function<void()> lost_;
};

}  // namespace vorta
