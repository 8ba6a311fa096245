/*
 * Sends the CUPS server one IPP request for a queue's state and copies the answer into a
 * QueueState. Both functions go by the error that libcups keeps for each thread and that a new
 * request overwrites, so a failed print must be read with LastCupsError before QueryQueue runs
 * again. Without any response the QueueState keeps its defaults, found being false.
 */
#include "printing/CupsQueue.h"

#include <cups/cups.h>

namespace vorta {
namespace {

constexpr int kPrinterStopped = 5;  // IPP printer-state "stopped"

std::string Joined(ipp_attribute_t* attribute) {
  std::string joined;
  for (int i = 0; i < ippGetCount(attribute); ++i) {
    if (!joined.empty()) joined += ',';
    if (const char* value = ippGetString(attribute, i, nullptr)) joined += value;
  }
  return joined;
}

}  // namespace

QueueState QueryQueue(const std::string& name) {
  // Without a slash find gives npos and substr keeps the whole name: "Laser/draft" and "Laser"
  // both ask for "Laser".
  const std::string queue = name.substr(0, name.find('/'));
  char uri[HTTP_MAX_URI];
  // The coding flag percent-escapes what a URI cannot hold, such as a space in the queue's name.
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                   "/printers/%s", queue.c_str());
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  static const char* const kWanted[] = {"printer-state", "printer-state-message",
                                        "printer-state-reasons"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                static_cast<int>(std::size(kWanted)), nullptr, kWanted);
  // cupsDoRequest frees the request.
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  QueueState state;
  if (response == nullptr) return state;
  // The success statuses end at this value; an error answer, as for an unknown queue, lies above
  // it.
  state.found = cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
  if (ipp_attribute_t* s = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM)) {
    state.stopped = ippGetInteger(s, 0) == kPrinterStopped;
  }
  if (ipp_attribute_t* m = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT)) {
    if (const char* text = ippGetString(m, 0, nullptr)) state.message = text;
  }
  if (ipp_attribute_t* r = ippFindAttribute(response, "printer-state-reasons", IPP_TAG_KEYWORD)) {
    state.reasons = Joined(r);
  }
  // The strings from ippGetString belong to the response, so state holds copies by now.
  ippDelete(response);
  return state;
}

std::string LastCupsError() {
  if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) return {};
  const char* text = cupsLastErrorString();
  return text != nullptr && *text != '\0' ? text : ippErrorString(cupsLastError());
}

}  // namespace vorta
