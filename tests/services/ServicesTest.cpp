// The application's services: Qt's own texts, the error guard, the program's icon, system colours.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "services/ColourChooser.h"
#include "services/ErrorGuard.h"
#include "services/ProgramIcon.h"
#include "services/SystemColours.h"
#include "services/UserMessages.h"
#include "services/VortaApplication.h"
#include "settings/FileError.h"
#include "support/CaseName.h"
#include "support/ModalDriver.h"
#include "support/RecordedMessages.h"

namespace vorta::test {
namespace {

// Whether a library of Qt's image format plugins is mapped into this process.
bool ImageFormatPluginLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return !maps.open(QIODevice::ReadOnly) || maps.readAll().contains("/imageformats/");
}

TEST(Desktop, KnowsTheProgramByItsEntryAndEveryWindowByItsIcon) {
  ASSERT_FALSE(ImageFormatPluginLoaded()) << "loaded before the test";
  PresentToDesktop();
  // The icon's own pictures are PNG, which Qt reads itself: no plugin is loaded for them at start.
  EXPECT_FALSE(ImageFormatPluginLoaded());
  EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("org.example.Vorta"));
  QWidget window;
  const QList<QSize> sizes = window.windowIcon().availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(48, 48)) && sizes.contains(QSize(256, 256)));
  // The small size is drawn on its own, with less mesh; it is not the large one scaled down.
  const QImage small = ProgramIcon().pixmap(QSize(48, 48)).toImage();
  const QImage scaled = ProgramIcon()
                            .pixmap(QSize(256, 256))
                            .toImage()
                            .scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  EXPECT_EQ(small.size(), QSize(48, 48));
  EXPECT_NE(small.convertToFormat(QImage::Format_ARGB32),
            scaled.convertToFormat(QImage::Format_ARGB32));
  QApplication::setWindowIcon(QIcon());
}

// A file error names its file as the user typed it: the bytes of a file name are the system's
// encoding (UTF-8 here), not Latin-1.
TEST(ErrorGuard, ShowsFileNamesAsTheSystemEncodesThem) {
  test::RecordedMessages messages;
  const QString folder = QStringLiteral("/tmp/dir \u00E8");
  RunGuarded(messages, nullptr, [&] {
    throw FileError("Unable to write to " + QFile::encodeName(folder).toStdString() + "/Vorta.Dat");
  });
  ASSERT_EQ(messages.texts.size(), 1);
  EXPECT_EQ(messages.texts.first(),
            QStringLiteral("Unable to write to ") + folder + QStringLiteral("/Vorta.Dat"));
}

// The colour chooser's custom colours, and whatever else Qt keeps for the user, stay in the
// run's own folder: nothing is written to, or read from, the user's configuration.
TEST(QtSettings, StayInTheRunsOwnFolder) {
  QTemporaryDir run;
  ASSERT_TRUE(run.isValid());
  KeepQtSettingsIn(run.path());
  {
    QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
    EXPECT_TRUE(qt.fileName().startsWith(run.path())) << qt.fileName().toStdString();
    qt.setValue(QStringLiteral("Qt/customColors/0"), 4294936576u);
  }
  EXPECT_TRUE(QFile::exists(run.path() + QStringLiteral("/QtProject.conf")));
}

TEST(QtTexts, AreItalianWhateverTheLocale) {
  InstallItalianQtTexts(*QCoreApplication::instance());
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
}

TEST(SystemColours, ButtonFaceAndPlainColours) {
  const QPalette palette = QApplication::palette();
  EXPECT_EQ(ToQColor(0x8000000Fu, palette), palette.color(QPalette::Button));
  EXPECT_EQ(ToQColor(0x000000FFu, palette), QColor(255, 0, 0));
  EXPECT_EQ(ToQColor(0x00FF0000u, palette), QColor(0, 0, 255));
}

TEST(SystemColours, QtColoursBecomePlainProgramColours) {
  EXPECT_EQ(ToPlainColour(QColor(255, 0, 0)), 0x0000FFu);
  EXPECT_EQ(ToPlainColour(QColor(0, 0, 255)), 0xFF0000u);
  EXPECT_EQ(ToPlainColour(QColor(0x12, 0x34, 0x56, 0x80)), 0x563412u);
  const QColor face = QApplication::palette().color(QPalette::Button);
  EXPECT_EQ(ToQColor(ToPlainColour(face), QApplication::palette()), face);
}

// Qt's colour dialog, preset to the colour given, answering what the person chose.
struct ChooserCase {
  const char* name;
  QDialogButtonBox::StandardButton pressed;
  std::optional<QColor> answer;
};

class ColourDialog : public ::testing::TestWithParam<ChooserCase> {};

TEST_P(ColourDialog, OpensPresetAndAnswersTheChoice) {
  ModalDriver driver;
  driver.Then([](QWidget* modal) {
    auto* dialog = qobject_cast<QColorDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->currentColor(), QColor(1, 2, 3));
    EXPECT_TRUE(dialog->testOption(QColorDialog::DontUseNativeDialog));
    dialog->setCurrentColor(QColor(10, 20, 30));
    dialog->findChild<QDialogButtonBox*>()->button(GetParam().pressed)->click();
  });
  ColourDialogChooser chooser;
  EXPECT_EQ(chooser.ChooseColour(nullptr, QColor(1, 2, 3)), GetParam().answer);
  EXPECT_EQ(driver.Pending(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ColourDialog,
    ::testing::Values(ChooserCase{"Confirmed", QDialogButtonBox::Ok, QColor(10, 20, 30)},
                      ChooserCase{"Cancelled", QDialogButtonBox::Cancel, std::nullopt}),
    CaseName());

// The removal question: No left of OK, OK the default, Escape answering No.
struct ConfirmCase {
  const char* name;
  int key;
  bool answer;
};

class Confirmation : public ::testing::TestWithParam<ConfirmCase> {};

TEST_P(Confirmation, OffersNoThenOkWithOkTheDefault) {
  MessageBoxes messages;
  QStringList captions;
  bool ok_is_default = false;
  ModalDriver driver;
  driver.Then([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(box->text(), QStringLiteral("ATTENZIONE!\nVa bene?"));
    QList<QPushButton*> buttons = box->findChild<QDialogButtonBox*>()->findChildren<QPushButton*>();
    std::sort(buttons.begin(), buttons.end(),
              [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    for (QPushButton* button : buttons) captions.append(button->text());
    ok_is_default = box->defaultButton() != nullptr && box->defaultButton()->text() == "OK";
    QTest::keyClick(box, static_cast<Qt::Key>(GetParam().key));
  });
  EXPECT_EQ(messages.Confirm(nullptr, QStringLiteral("ATTENZIONE!\rVa bene?")), GetParam().answer);
  EXPECT_EQ(driver.Pending(), 0);
  EXPECT_EQ(captions, (QStringList{QStringLiteral("&No"), QStringLiteral("OK")}));
  EXPECT_TRUE(ok_is_default);
}

INSTANTIATE_TEST_SUITE_P(Keys, Confirmation,
                         ::testing::Values(ConfirmCase{"EnterAnswersOk", Qt::Key_Return, true},
                                           ConfirmCase{"EscapeAnswersNo", Qt::Key_Escape, false}),
                         CaseName());

}  // namespace
}  // namespace vorta::test
