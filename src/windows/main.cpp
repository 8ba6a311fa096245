// Vorta's main block: the command line when asked for; else the application, its title, the
// main window, the event loop.
#include <QCoreApplication>
#include <QFile>
#include <string>

#include "cli/CommandLine.h"
#include "platform/AccessibleNames.h"
#include "platform/ProgramIcon.h"
#include "platform/SystemPrinter.h"
#include "platform/UserMessages.h"
#include "platform/VortaApplication.h"
#include "settings/FileSafety.h"
#include "windows/DrawingArea.h"
#include "windows/MainWindow.h"

namespace {

// The folder of a run in the system's temporary folder that holds Qt's own settings.
constexpr char kQtSettingsStem[] = "Vorta-qt";

}  // namespace

int main(int argc, char** argv) {
  if (vorta::WantsCommandLine(argc, argv)) {
    return vorta::RunCommandLine(argc, argv, &vorta::MainWindowDrawingArea);
  }
  // Before the application reads any of Qt's own settings. The folder's name tells a later start
  // whether its run has ended.
  const std::string temporary = vorta::SystemTemporaryFolder();
  const vorta::RunFolder qt_settings(temporary, kQtSettingsStem);
  vorta::KeepQtSettingsIn(QFile::decodeName(qt_settings.Path().c_str()));
  vorta::VortaApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Vorta"));
  vorta::InstallItalianQtTexts(app);
  vorta::PresentToDesktop();
  const vorta::AccessibleNames accessible_names;

  vorta::MessageBoxes messages;
  vorta::MainWindow form({QCoreApplication::applicationFilePath(), &messages});
  // Under another executable name the program ends at once, silently.
  if (!form.Created()) return 0;
  // What a killed earlier run left half-written is of no use to anyone.
  vorta::RemoveStaleTemporaries(form.SettingsFileName());
  vorta::RemoveStaleTemporaries(QFile::encodeName(vorta::DefaultPdfFile()).toStdString());
  vorta::RemoveStaleRunFolders(temporary, kQtSettingsStem);
  form.show();
  return app.exec();
}
