// An own formula chosen with the keyboard alone, real keys from the X server, and drawn.
#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QTimer>

#include "support/ModalDriver.h"
#include "support/VortaFixture.h"
#include "support/X11Helpers.h"
#include "widgets/DrawingSurfaces.h"
#include "windows/FunctionsDialog.h"

namespace vorta::test {
namespace {

using FunctionsX11 = VortaFixture;

TEST_F(FunctionsX11, OwnFormulaChosenByKeyboardIsDrawn) {
  {
    QFile dat(dir_.filePath(QStringLiteral("Vorta.Dat")));
    ASSERT_TRUE(dat.open(QIODevice::WriteOnly));
    dat.write("X*Y\r\nSIN(X)*Y\r\n");
  }
  MainWindow& form = Create();
  ASSERT_TRUE(ShowFocused(form));
  ASSERT_TRUE(WaitForPicture(form));

  ModalDriver driver;
  bool functions_dialog = false;
  driver.Then([&functions_dialog](QWidget* modal) {
    functions_dialog = dynamic_cast<vorta::FunctionsDialog*>(modal) != nullptr;
    // Should a key go astray, the dialog still closes and the test fails instead of waiting.
    QTimer::singleShot(15000, modal, [dialog = QPointer<QWidget>(modal)] {
      if (dialog) dialog->close();
    });
    modal->activateWindow();
    Xdotool({QStringLiteral("windowfocus"), QString::number(modal->winId())});
    ASSERT_TRUE(QTest::qWaitForWindowActive(modal));
    // From "&Mostra": "E&xit", "&Nuova" ("&Rimuovi" is off), the built-in list, the own list;
    // the first arrow selects the first own formula, the second the next one.
    Xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"),
             QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab"),
             QStringLiteral("Tab"), QStringLiteral("Down"), QStringLiteral("Down"),
             QStringLiteral("Return")});
  });
  ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("alt+f")}));

  const QString caption = QStringLiteral("Vorta: Z = SIN(X)*Y [utente]");
  WaitFor([&] { return form.windowTitle() == caption; }, 20000);
  EXPECT_TRUE(functions_dialog);
  EXPECT_EQ(driver.Pending(), 0);
  EXPECT_EQ(form.windowTitle(), caption);
  EXPECT_TRUE(form.picture->HasPicture());
  EXPECT_EQ(ReadIni(), "[FUNZIONI]\r\nFunMem=1\r\nFunMemForm= Z = SIN(X)*Y\r\nMemoria=0\r\n");
}

}  // namespace
}  // namespace vorta::test
