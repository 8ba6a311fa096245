// The surface moved, zoomed and tilted by a real pointer and real keys from the X server, and the
// pop-up menu's view items chosen as a person chooses them.
#include <gmock/gmock.h>

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <optional>
#include <string>

#include "FlatProbe.h"
#include "cli/Explain.h"
#include "plot/ViewChange.h"
#include "support/VortaFixture.h"
#include "support/X11Helpers.h"
#include "widgets/DrawingSurfaces.h"

namespace vorta::test {
namespace {

class GesturesX11 : public VortaFixture {
 protected:
  // A point of the drawing area on the screen.
  QPoint OnScreen(QPoint in_area) const { return form_->drawing_area->mapToGlobal(in_area); }
  static QStringList MoveTo(QPoint at) {
    return {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
            QString::number(at.y())};
  }
  // The left button pressed at from, dragged to `to` in two moves and let go.
  bool Drag(QPoint from, QPoint to) const {
    const QPoint half = from + (to - from) / 2;
    return Xdotool(MoveTo(OnScreen(from))) &&
           Xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}) &&
           Xdotool(MoveTo(OnScreen(half))) && Xdotool(MoveTo(OnScreen(to))) &&
           Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
  }
  static bool Keys(const QString& keys) { return Xdotool({QStringLiteral("key"), keys}); }
  // Waits until the view drawn is the one the file holds, and the picture has settled.
  bool WaitForViewStored() const {
    return WaitFor(
               [&] {
                 return !form_->IsDrawing() &&
                        ChangedViewEntries(IniProfile(IniPath().toStdString()),
                                           ViewOf(form_->Settings()))
                            .empty();
               },
               20000) &&
           WaitForSettledPicture(*form_);
  }
  bool WaitForStored(const std::string& text) const {
    return WaitFor([&] { return ReadIni().find(text) != std::string::npos; }, 20000) &&
           WaitForViewStored();
  }
  // The pop-up menu opened with the right button over the area, its item chosen by its letter.
  bool ChooseFromMenu(const QString& letter) const {
    if (!Xdotool(MoveTo(OnScreen(QPoint(30, 30)))) ||
        !Xdotool({QStringLiteral("click"), QStringLiteral("3")})) {
      return false;
    }
    if (!WaitFor([&] { return form_->popup_menu->isVisible(); })) return false;
    return Keys(letter) && WaitFor([&] { return !form_->popup_menu->isVisible(); });
  }
  FlatProbePoints Probe() const {
    const std::optional<FlatProbePoints> points = FindFlatProbePoints(form_->picture->Picture());
    EXPECT_TRUE(points);
    return points.value_or(FlatProbePoints{});
  }
};

TEST_F(GesturesX11, DragWheelKeysAndTheMenu) {
  WriteIni(FlatProbeSettings(QStringLiteral("50")));
  MainWindow& form = Create();
  ASSERT_TRUE(ShowFocused(form));
  ASSERT_TRUE(WaitForSettledPicture(form));
  const QImage initial = form.picture->Picture();
  const FlatProbePoints start = Probe();

  // A drag moves the origin's pixel by the pointer's travel.
  ASSERT_TRUE(Drag(QPoint(60, 200), QPoint(100, 225)));
  ASSERT_TRUE(WaitForStored("PosizioneY="));
  const FlatProbePoints dragged = Probe();
  EXPECT_EQ(dragged.origin, start.origin + QPoint(40, 25));

  // A notch forward zooms in about the pointer: the point under it keeps its pixel.
  ASSERT_TRUE(Xdotool(MoveTo(OnScreen(dragged.x_one))));
  ASSERT_TRUE(Xdotool({QStringLiteral("click"), QStringLiteral("4")}));
  ASSERT_TRUE(WaitForStored("\r\nGrandezza=62,5\r\n"));
  const FlatProbePoints zoomed = Probe();
  EXPECT_EQ(zoomed.x_one, dragged.x_one);
  EXPECT_NEAR((zoomed.x_one - zoomed.origin).x(), 62.5, 1);

  // The keys, with the focus on the tool bar.
  form.BtnDisegna->setFocus();
  ASSERT_TRUE(Keys(QStringLiteral("ctrl+Right")));
  ASSERT_TRUE(WaitFor([&] { return Probe().origin == zoomed.origin + QPoint(10, 0); }));
  ASSERT_TRUE(WaitForViewStored());
  ASSERT_TRUE(Keys(QStringLiteral("ctrl+plus")));
  ASSERT_TRUE(WaitForStored("\r\nGrandezza=78,125\r\n"));
  EXPECT_EQ(Probe().origin, zoomed.origin + QPoint(10, 0)) << "the keys zoom about the origin";
  ASSERT_TRUE(Keys(QStringLiteral("ctrl+shift+Up")));
  ASSERT_TRUE(WaitForStored("\r\nProspettiva=1,6\r\n"));
  ASSERT_TRUE(Keys(QStringLiteral("ctrl+0")));
  ASSERT_TRUE(WaitForStored("\r\nGrandezza=50\r\n"));
  EXPECT_EQ(form.picture->Picture(), initial);
  EXPECT_THAT(ReadIni(), ::testing::HasSubstr("PosizioneX=1,9\r\nPosizioneY=1,8\r\n"));
  EXPECT_THAT(ReadIni(), ::testing::HasSubstr("\r\nProspettiva=2\r\n"));

  // "&Vista iniziale" from the pop-up menu, after another drag.
  ASSERT_TRUE(Drag(QPoint(200, 100), QPoint(150, 140)));
  ASSERT_TRUE(WaitForStored("PosizioneX="));
  ASSERT_NE(form.picture->Picture(), initial);
  ASSERT_TRUE(ChooseFromMenu(QStringLiteral("v")));
  ASSERT_TRUE(WaitForStored("PosizioneX=1,9\r\nPosizioneY=1,8\r\n"));
  EXPECT_EQ(form.picture->Picture(), initial);

  // "Spie&ga formula" on a formula typed in the field.
  ASSERT_TRUE(Keys(QStringLiteral("alt+e")));
  ASSERT_TRUE(WaitFor([&] { return form.formula_field->hasFocus(); }));
  // The field holds the stored formula, 0: typed over.
  ASSERT_TRUE(Keys(QStringLiteral("ctrl+a")));
  ASSERT_TRUE(Xdotool({QStringLiteral("type"), QStringLiteral("2x")}));
  ASSERT_TRUE(WaitFor([&] { return form.formula_field->text() == QStringLiteral("2X"); }));
  ASSERT_TRUE(ChooseFromMenu(QStringLiteral("g")));
  ASSERT_TRUE(WaitFor([&] { return !messages_.texts.isEmpty(); }));
  EXPECT_EQ(messages_.texts, QStringList{ReadingText(QStringLiteral("2X")).trimmed()});
  EXPECT_THAT(messages_.texts.first().toStdString(), ::testing::HasSubstr("Lettura:      X\n"));
}

}  // namespace
}  // namespace vorta::test
