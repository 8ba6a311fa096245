#include "info/ShellOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace vorta {

void ShellOpen(const QString& document) {
  // "MailTo: address" carries a blank after the scheme, which a URL cannot hold.
  QString target = document;
  if (target.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive)) {
    target = QStringLiteral("mailto:") + target.mid(7).trimmed();
  }
  QDesktopServices::openUrl(QUrl::fromUserInput(target));
}

}  // namespace vorta
