// Vorta's main block: the application, its title, the main window, the event loop.
#include <QCoreApplication>

#include "platform/AccessibleNames.h"
#include "platform/ProgramIcon.h"
#include "platform/UserMessages.h"
#include "platform/VortaApplication.h"
#include "settings/FileSafety.h"
#include "windows/UVorta.h"

int main(int argc, char** argv) {
  vorta::VortaApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Vorta"));
  vorta::InstallItalianQtTexts(app);
  vorta::PresentToDesktop();
  const vorta::AccessibleNames accessible_names;

  vorta::MessageBoxes messages;
  vorta::TFormVorta form({QCoreApplication::applicationFilePath(), &messages});
  // Under another executable name the program ends at once, silently.
  if (!form.Created()) return 0;
  // What a killed earlier run left half-written is of no use to anyone.
  vorta::RemoveStaleTemporaries(form.SettingsFileName());
  form.show();
  return app.exec();
}
