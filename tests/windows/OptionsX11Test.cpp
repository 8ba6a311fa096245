// The Options dialog driven by real keys from the X server, as a person would use it.
#include <gmock/gmock.h>

#include <QApplication>
#include <QTimer>

#include "FlatProbe.h"
#include "support/ModalDriver.h"
#include "support/VortaFixture.h"
#include "support/X11Helpers.h"
#include "widgets/DrawingSurfaces.h"
#include "windows/OptionsDialog.h"

namespace vorta::test {
namespace {

using OptionsX11 = VortaFixture;

// Alt+O opens the dialog, eight tabs reach "Grandezza" (selecting its text), 100 is typed and
// Enter saves: the key is stored and the surface is drawn at the new scale.
TEST_F(OptionsX11, KeyboardAloneChangesTheScale) {
  WriteIni(FlatProbeSettings(QStringLiteral("50")));
  MainWindow& form = Create();
  ASSERT_TRUE(ShowFocused(form));
  ASSERT_TRUE(WaitForSettledPicture(form));
  const QSize size = form.picture->size();
  const std::optional<FlatProbePoints> before = FindFlatProbePoints(form.picture->Picture());
  ASSERT_TRUE(before);

  bool typed = false;
  ModalDriver driver;
  driver.Then([&](QWidget* modal) {
    ASSERT_NE(dynamic_cast<OptionsDialog*>(modal), nullptr);
    // Keys that never arrive must not leave the test waiting in the dialog.
    QTimer::singleShot(10000, modal, [modal] {
      ADD_FAILURE() << "the keys did not close the dialog";
      modal->close();
    });
    Xdotool({QStringLiteral("windowfocus"), QString::number(modal->winId())});
    ASSERT_TRUE(QTest::qWaitForWindowActive(modal));
    QStringList keys = {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")};
    for (int i = 0; i < 8; ++i) keys.append(QStringLiteral("Tab"));
    typed = Xdotool(keys) && Xdotool({QStringLiteral("type"), QStringLiteral("100")}) &&
            Xdotool({QStringLiteral("key"), QStringLiteral("Return")});
  });
  ASSERT_TRUE(Xdotool({QStringLiteral("key"), QStringLiteral("alt+o")}));

  WaitFor([&] {
    return driver.Pending() == 0 && QApplication::activeModalWidget() == nullptr &&
           form.Settings().Grandezza == 100.0f;
  });
  ASSERT_EQ(driver.Pending(), 0) << "Alt+O opened no dialog";
  EXPECT_TRUE(typed);
  EXPECT_THAT(ReadIni(), ::testing::HasSubstr("\r\nGrandezza=100\r\n"));
  ASSERT_TRUE(WaitForSettledPicture(form));
  ASSERT_EQ(form.picture->size(), size) << "the window changed its size";
  const std::optional<FlatProbePoints> after = FindFlatProbePoints(form.picture->Picture());
  ASSERT_TRUE(after);
  EXPECT_EQ(after->origin, before->origin);
  EXPECT_EQ(after->x_one - after->origin, 2 * (before->x_one - before->origin));
}

}  // namespace
}  // namespace vorta::test
