/*
 * Routes QDesktopServices::openUrl for the given schemes to the Open slot, found by its name, from
 * construction until the destructor unregisters them.
 */
#include "support/UrlRecorder.h"

#include <QDesktopServices>
#include <utility>

namespace vorta::test {

UrlRecorder::UrlRecorder(QStringList schemes) : schemes_(std::move(schemes)) {
  for (const QString& scheme : schemes_) QDesktopServices::setUrlHandler(scheme, this, "Open");
}

UrlRecorder::~UrlRecorder() {
  for (const QString& scheme : schemes_) QDesktopServices::unsetUrlHandler(scheme);
}

void UrlRecorder::Open(const QUrl& url) { urls.append(url); }

}  // namespace vorta::test
