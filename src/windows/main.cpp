// Vorta's main block: the command line when asked for; else the application, its title, the
// main window, the event loop.
#include <QCoreApplication>
#include <QFile>
#include <string>

#include "cli/CommandLine.h"
#include "printing/PageFile.h"
#include "services/ProgramIcon.h"
#include "services/UserMessages.h"
#include "services/VortaApplication.h"
#include "settings/DataFolder.h"
#include "settings/FileSafety.h"
#include "widgets/AccessibleNames.h"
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
  vorta::MainWindow form(
      {QCoreApplication::applicationFilePath(), &messages, nullptr, &vorta::PreparedDataFolder});
  // Under another executable name the program ends at once, silently; with nowhere to keep its
  // files it has said why.
  if (!form.Created()) return form.NoDataFolder() ? 1 : 0;
  // What a killed earlier run left half-written is of no use to anyone.
  vorta::RemoveStaleTemporaries(form.SettingsFileName());
  vorta::RemoveStaleTemporaries(QFile::encodeName(vorta::DefaultPdfFile()).toStdString());
  vorta::RemoveStaleRunFolders(temporary, kQtSettingsStem);
  form.show();
  return app.exec();
}
