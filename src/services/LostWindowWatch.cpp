#include "services/LostWindowWatch.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QWidget>

namespace vorta {

LostWindowWatch::LostWindowWatch(const QWidget& window, std::function<void()> lost)
    : window_(window), lost_(std::move(lost)) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

LostWindowWatch::~LostWindowWatch() { QCoreApplication::instance()->removeNativeEventFilter(this); }

bool LostWindowWatch::nativeEventFilter(const QByteArray& event_type, void* message,
                                        qintptr* /*result*/) {
  if (event_type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
  const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
  // The id in use now: a window that Qt itself destroyed or recreated no longer has it.
  const WId current = window_.internalWinId();
  if (current != 0 && destroyed->window == current) lost_();
  return false;
}

}  // namespace vorta
