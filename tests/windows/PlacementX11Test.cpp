// Where the windows go on a real X server with a window manager: every dialog's outer window,
// frame included, in the middle of the screen; and the Info dialog dragged by its own caption
// with moves that come faster than the window can follow.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>

#include "info/CaptionBar.h"
#include "info/GlyphButton.h"
#include "info/InfoDialog.h"
#include "support/ModalDriver.h"
#include "support/VortaFixture.h"
#include "support/X11Helpers.h"

namespace vorta::test {
namespace {

// Twice the distance of the outer window's middle from the screen's, in each direction: at most
// 2 when the outer window is centred within a pixel (an odd leftover has no exact middle).
QPoint TwiceOffCentre(const QWidget& window) {
  const QRect outer = ScreenRectOf(static_cast<xcb_window_t>(window.winId()), true);
  const QRect free = window.screen()->availableGeometry();
  return QPoint(2 * outer.x() + outer.width() - (2 * free.x() + free.width()),
                2 * outer.y() + outer.height() - (2 * free.y() + free.height()));
}

bool Centred(const QWidget& window) {
  const QPoint off = TwiceOffCentre(window);
  return std::abs(off.x()) <= 2 && std::abs(off.y()) <= 2;
}

class PlacementX11 : public VortaFixture {
 protected:
  void SetUp() override {
    VortaFixture::SetUp();
    if (!WindowManagerRunning()) GTEST_SKIP() << "no window manager frames the windows here";
    MainWindow& form = Create();
    ASSERT_TRUE(ShowFocused(form));
    ASSERT_TRUE(WaitForSettledPicture(form));
  }

  // Opens a dialog through open() and runs step on it once it is on the screen; the dialog is
  // closed afterwards whatever the step did.
  void OnDialog(const std::function<void()>& open, const std::function<void(QWidget&)>& step) {
    ModalDriver driver;
    driver.Then([&](QWidget* modal) {
      // A step that goes wrong must not leave the test waiting in the dialog.
      QTimer::singleShot(30000, modal, [modal] { modal->close(); });
      ASSERT_TRUE(QTest::qWaitForWindowExposed(modal));
      step(*modal);
      modal->close();
    });
    open();
    EXPECT_EQ(driver.Pending(), 0);
  }
};

TEST_F(PlacementX11, MainWindowAndEveryDialogAreCentredFrameIncluded) {
  MainWindow& form = *form_;
  const QRect frame = ScreenRectOf(static_cast<xcb_window_t>(form.winId()), true);
  const QRect client = ScreenRectOf(static_cast<xcb_window_t>(form.winId()), false);
  ASSERT_GT(frame.height(), client.height()) << "the window manager drew no frame";
  EXPECT_TRUE(WaitFor([&] { return Centred(form); }))
      << "main window off the middle by half of " << TwiceOffCentre(form).x() << ", "
      << TwiceOffCentre(form).y();

  const struct {
    const char* name;
    std::function<void()> open;
  } dialogs[] = {
      {"Funzioni", [&] { form.BtnFunzioni->click(); }},
      {"Nuova Formula", [&] { form.BtnSalvaClick(); }},
      {"Opzioni Immagine 3D", [&] { form.BtnOpzioni->click(); }},
      {"Stampa", [&] { form.BtnStampa->click(); }},
      {"  INFO", [&] { form.BtnInfo->click(); }},
  };
  for (const auto& dialog : dialogs) {
    bool shown = false;
    OnDialog(dialog.open, [&](QWidget& modal) {
      shown = true;
      EXPECT_EQ(modal.windowTitle(), QString::fromLatin1(dialog.name));
      EXPECT_TRUE(WaitFor([&] { return Centred(modal); }))
          << dialog.name << " off the middle by half of " << TwiceOffCentre(modal).x() << ", "
          << TwiceOffCentre(modal).y();
    });
    EXPECT_TRUE(shown) << dialog.name;
    ASSERT_TRUE(WaitForSettledPicture(form));
  }
}

// Pressed on the caption and moved three times by (50, 40) in one go, with and without a pause
// after the press: the moves come faster than the window follows them, and the dialog ends where
// the pointer's travel puts it.
TEST_F(PlacementX11, InfoDialogFollowsFastDragsOfItsCaption) {
  MainWindow& form = *form_;
  for (const bool pause_after_press : {true, false}) {
    SCOPED_TRACE(pause_after_press ? "pause after the press" : "no pause");
    OnDialog([&] { form.BtnInfo->click(); },
             [&](QWidget& modal) {
               auto& dialog = dynamic_cast<InfoDialog&>(modal);
               ASSERT_TRUE(WaitFor([&] { return Centred(dialog); }));
               XRoundTrip();
               const auto window = static_cast<xcb_window_t>(dialog.winId());
               const QPoint start = ScreenRectOf(window, false).topLeft();
               // The pointer on the caption of the active dialog first, as a hand puts it there;
               // the place from the server, which Qt's window learns only from the manager's
               // answer to the centring.
               const QPoint grip = start + dialog.Caption->mapTo(&dialog, QPoint(60, 9));
               ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
               ASSERT_TRUE(Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                    QString::number(grip.x()), QString::number(grip.y())}));
               XRoundTrip();
               QStringList drag = {QStringLiteral("mousedown"), QStringLiteral("1")};
               if (pause_after_press) drag << QStringLiteral("sleep") << QStringLiteral("0.05");
               for (int i = 0; i < 3; ++i) {
                 drag << QStringLiteral("mousemove_relative") << QStringLiteral("50")
                      << QStringLiteral("40");
               }
               drag << QStringLiteral("mouseup") << QStringLiteral("1");
               ASSERT_TRUE(XdotoolLive(drag));
               const QPoint expected = start + QPoint(150, 120);
               WaitFor([&] { return ScreenRectOf(window, false).topLeft() == expected; });
               XRoundTrip();
               EXPECT_EQ(ScreenRectOf(window, false).topLeft(), expected);
               EXPECT_EQ(dialog.pos(), expected);
             });
    ASSERT_TRUE(WaitForSettledPicture(form));
  }
}

}  // namespace
}  // namespace vorta::test
