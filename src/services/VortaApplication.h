// The application object: the last line of the default error handler.
#pragma once

#include <QApplication>

#include "services/UserMessages.h"

namespace vorta {

// Handlers guard themselves (RunGuarded); this catches whatever still leaves an event handler so
// that the program shows it and goes on instead of ending.
class VortaApplication : public QApplication {
 public:
  VortaApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

 private:
  MessageBoxes messages_;
};

// Loads Qt's own Italian texts (message-box buttons, standard dialogs) whatever the locale.
void InstallItalianQtTexts(QCoreApplication& app);

// Qt's own settings of the user (the colour chooser's custom colours, say) go to folder, kept for
// the run only, and none are read from the user's configuration: the program stores nothing
// outside its own folder.
void KeepQtSettingsIn(const QString& folder);

}  // namespace vorta
