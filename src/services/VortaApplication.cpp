/*
 * Wraps Qt's event delivery so that an exception from a handler becomes a message, and sets up
 * Qt's settings folder and translation.
 */
#include "services/VortaApplication.h"

#include <QLibraryInfo>
#include <QSettings>
#include <QTranslator>

#include "services/ErrorGuard.h"

namespace vorta {

VortaApplication::VortaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VortaApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    // Must stay inside the catch block, since the exception is rethrown there to find its text.
    ShowCurrentException(messages_, activeWindow());
    return true;
  }
}

// QSettings objects that already exist keep their old path, so this has to run before the first
// one is made.
void KeepQtSettingsIn(const QString& folder) {
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, folder);
    QSettings::setPath(format, QSettings::SystemScope, folder);
  }
}

void InstallItalianQtTexts(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (translator->load(QStringLiteral("qtbase_it"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    // An installed translator must stay alive, so app owns it; one that failed to load goes at
    // once.
    delete translator;
  }
}

}  // namespace vorta
