// The main window keeps its files in the folder the data-folder service names for its program
// folder: the settings it starts from, what the Options, Functions and New formula dialogs write,
// and the size its closing stores; nothing lands beside the executable. A service that finds no
// folder is reported, and the window is not made.
#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <stdexcept>

#include "DialogSteps.h"
#include "settings/FileError.h"
#include "settings/PlotSettings.h"
#include "support/VortaFixture.h"
#include "widgets/CapsLineEdit.h"
#include "windows/FunctionsDialog.h"
#include "windows/NewFormulaDialog.h"
#include "windows/OptionsDialog.h"

namespace vorta::test {
namespace {

using ::testing::HasSubstr;

class DataFolderWindow : public VortaFixture {
 protected:
  void SetUp() override {
    VortaFixture::SetUp();
    ASSERT_TRUE(data_.isValid());
  }
  MainWindow& CreateWith(std::function<std::string(const std::string&)> data_folder) {
    form_ = std::make_unique<MainWindow>(VortaServices{
        dir_.filePath(QStringLiteral("Vorta.Exe")), &messages_, &script_, std::move(data_folder)});
    return *form_;
  }
  QString Data(const QString& name) const { return data_.filePath(name); }
  std::string DataText(const QString& name) const {
    QFile file(Data(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
  }

  QTemporaryDir data_;
};

TEST_F(DataFolderWindow, EveryFileOfTheWindowIsInTheDataFolder) {
  {
    QFile file(Data(QStringLiteral("Vorta.Ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[PRINCIPALE]\r\nWidth=600\r\nHeight=400\r\n");
  }
  std::string asked;
  MainWindow& form = CreateWith([&](const std::string& program_dir) {
    asked = program_dir;
    return data_.path().toStdString();
  });
  ASSERT_TRUE(form.Created());
  EXPECT_EQ(asked, DirPath().toStdString());
  EXPECT_EQ(form.DataDirectory(), data_.path().toStdString());
  EXPECT_EQ(form.SettingsFileName(), Data(QStringLiteral("Vorta.Ini")).toStdString());
  // The stored size came from there.
  EXPECT_EQ(form.size(), QSize(600, 400));
  form.show();
  ASSERT_TRUE(WaitForCommands(1));

  {
    ModalDriver driver;
    driver.Then(On<vorta::OptionsDialog>([](vorta::OptionsDialog& d) {
      d.NumberField(kKeyGrandezza)->setText(QStringLiteral("70"));
      d.BtnSalva->click();
    }));
    form.BtnOpzioni->click();
    EXPECT_EQ(driver.Pending(), 0);
  }
  EXPECT_THAT(DataText(QStringLiteral("Vorta.Ini")), HasSubstr("\r\nGrandezza=70\r\n"));
  EXPECT_EQ(form.Settings().Grandezza, 70.0f);

  form.BtnEditaClick();
  form.formula_field->setText(QStringLiteral("X*Y"));
  {
    ModalDriver driver;
    driver.Then(
        On<vorta::NewFormulaDialog>([](vorta::NewFormulaDialog& d) { d.BtnSalva->click(); }));
    form.BtnSalva->click();
    EXPECT_EQ(driver.Pending(), 0);
  }
  EXPECT_EQ(DataText(QStringLiteral("Vorta.Dat")), "X*Y\r\n");

  // The Functions dialog lists it from there, and its choice is written there.
  QStringList listed;
  {
    ModalDriver driver;
    driver.Then(On<vorta::FunctionsDialog>([&](vorta::FunctionsDialog& d) {
      for (int row = 0; row < d.user_list->count(); ++row) listed << d.user_list->item(row)->text();
      ClickItem(*d.user_list, 0);
      d.BtnMostra->click();
    }));
    form.BtnFunzioni->click();
    EXPECT_EQ(driver.Pending(), 0);
  }
  EXPECT_EQ(listed.size(), 1);
  EXPECT_THAT(listed.value(0).toStdString(), HasSubstr("X*Y"));
  EXPECT_THAT(DataText(QStringLiteral("Vorta.Ini")), HasSubstr("\r\nMemoria=0\r\n"));

  form.close();
  EXPECT_THAT(DataText(QStringLiteral("Vorta.Ini")), HasSubstr("[PRINCIPALE]\r\nWidth="));
  EXPECT_TRUE(messages_.texts.isEmpty()) << messages_.texts.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(QDir(DirPath()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(DataFolderWindow, NoFolderIsReportedAndTheWindowIsNotMade) {
  MainWindow& form = CreateWith([](const std::string& program_dir) -> std::string {
    throw FileError("Unable to keep Vorta.Ini and Vorta.Dat in " + program_dir + ": HOME");
  });
  EXPECT_FALSE(form.Created());
  EXPECT_TRUE(form.NoDataFolder());
  EXPECT_EQ(messages_.texts,
            QStringList{QStringLiteral("Unable to keep Vorta.Ini and Vorta.Dat in ") + DirPath() +
                        QStringLiteral(": HOME")});
  // Under another name the service is not even asked, and nothing is said.
  messages_.texts.clear();
  bool asked = false;
  form_ = std::make_unique<MainWindow>(VortaServices{dir_.filePath(QStringLiteral("Other.Exe")),
                                                     &messages_, &script_, [&](const std::string&) {
                                                       asked = true;
                                                       return std::string();
                                                     }});
  EXPECT_FALSE(form_->Created());
  EXPECT_FALSE(form_->NoDataFolder());
  EXPECT_FALSE(asked);
  EXPECT_TRUE(messages_.texts.isEmpty());
}

}  // namespace
}  // namespace vorta::test
