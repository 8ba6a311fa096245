/*
 * Stops exceptions of event handlers before they reach Qt's event loop by showing them as
 * messages, and loads Qt's own texts in Italian.
 */
#include "platform/VortaApplication.h"

#include <QLibraryInfo>
#include <QTranslator>

#include "platform/ErrorGuard.h"

namespace vorta {

VortaApplication::VortaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool VortaApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowCurrentException(messages_, activeWindow());
    // Counts the event as handled, and the loop goes on.
    return true;
  }
}

void InstallItalianQtTexts(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (translator->load(QStringLiteral("qtbase_it"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // Installing takes no ownership; app, the parent, deletes it.
    QCoreApplication::installTranslator(translator);
  } else {
    delete translator;
  }
}

}  // namespace vorta
