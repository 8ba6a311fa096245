// The application's default error handler: an exception that leaves a handler is shown with its
// text, the rest of that handler is skipped and the program goes on.
#pragma once

#include <QString>
#include <exception>
#include <utility>

#include "services/UserMessages.h"

namespace vorta {

// Shows the text of the exception in flight (call only inside a catch block).
void ShowCurrentException(UserMessages& messages, QWidget* parent);

// Runs handler, turning any exception into a message.
template <class Handler>
void RunGuarded(UserMessages& messages, QWidget* parent, Handler&& handler) {
  try {
    std::forward<Handler>(handler)();
  } catch (...) {
    ShowCurrentException(messages, parent);
  }
}

// A slot for connect() that runs handler guarded; messages and parent must outlive the
// connection.
template <class Handler>
auto GuardedSlot(UserMessages& messages, QWidget* parent, Handler handler) {
  return
      [&messages, parent, handler = std::move(handler)] { RunGuarded(messages, parent, handler); };
}

}  // namespace vorta
