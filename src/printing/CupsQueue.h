// What CUPS says of a print queue, and of the last request made to it; Qt's print support hands
// the page to CUPS but keeps its answer to itself.
#pragma once

#include <string>

namespace vorta {

struct QueueState {
  bool found = false;
  bool stopped = false;
  std::string message;  // printer-state-message, UTF-8
  std::string reasons;  // printer-state-reasons, comma-separated
};

// Asks CUPS for the queue's state now ("name/instance" names the queue name). The request is
// this thread's latest to CUPS, so LastCupsError afterwards tells of later requests only.
QueueState QueryQueue(const std::string& name);

// The message (UTF-8, in the user's language) of this thread's latest CUPS request when it
// failed; empty when it succeeded.
std::string LastCupsError();

}  // namespace vorta
