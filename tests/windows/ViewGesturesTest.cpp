// Moving, zooming and tilting the surface with the mouse and the keys: what the pixels show, what
// the settings file keeps, and how the gestures meet long drawings, the formula field and a file
// that cannot be written.
#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "FlatProbe.h"
#include "cli/Explain.h"
#include "plot/ViewChange.h"
#include "settings/NumberText.h"
#include "settings/PlotKeys.h"
#include "support/CaseName.h"
#include "support/ModalDriver.h"
#include "support/VortaFixture.h"
#include "windows/OptionsDialog.h"

namespace vorta::test {
namespace {

class Gestures : public VortaFixture {
 public:
  MainWindow& StartActive() {
    MainWindow& form = Start();
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    form.BtnDisegna->setFocus();
    return form;
  }

  // A point of the drawing area in the window's coordinates, where the platform's events land.
  QPoint InWindow(QPoint in_area) const { return form_->drawing_area->mapTo(form_.get(), in_area); }
  // The left button pressed at from, moved to `to` in four steps and let go there, as the
  // platform delivers a pointer's events.
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {}) const {
    QWindow* window = form_->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, modifiers, InWindow(from));
    for (int step = 1; step <= 4; ++step) {
      QTest::mouseMove(window, InWindow(from + (to - from) * step / 4));
    }
    QTest::mouseRelease(window, Qt::LeftButton, modifiers, InWindow(to));
  }
  // Wheel notches at a point of the drawing area: forward (away from the user) when positive.
  void Wheel(QPoint at, int notches, Qt::KeyboardModifiers modifiers = {}) const {
    for (int i = 0; i < std::abs(notches); ++i) {
      QWheelEvent wheel(QPointF(at), QPointF(form_->drawing_area->mapToGlobal(at)), QPoint(),
                        QPoint(0, notches > 0 ? 120 : -120), Qt::NoButton, modifiers,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(form_->drawing_area, &wheel);
      QCoreApplication::processEvents();
    }
  }
  // A key of the view pressed and let go where the keyboard sends it.
  static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier,
                  int presses = 1) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    for (int i = 0; i < presses; ++i) QTest::keyPress(target, key, modifiers);
    QTest::keyRelease(target, key, modifiers);
  }

  // A new window over the same program directory, as at the program's next start; waits for its
  // first drawing.
  MainWindow& Restart() {
    const int ended = script_.CommandsEnded();
    form_.reset();
    Create().show();
    EXPECT_TRUE(WaitForCommands(ended + 1));
    return *form_;
  }

  // Waits (20 s at most) until the settings file holds text.
  bool WaitForStored(const std::string& text) const {
    return QTest::qWaitFor([&] { return ReadIni().find(text) != std::string::npos; }, 20000);
  }
  // Waits until the view shown has been stored: no key of it differs from the file any more.
  bool WaitForViewStored() const {
    return QTest::qWaitFor(
        [&] {
          return !form_->IsDrawing() &&
                 ChangedViewEntries(IniProfile(IniPath().toStdString()), ViewOf(form_->Settings()))
                     .empty();
        },
        20000);
  }

  ScreenPoint Origin() const {
    const QSize size = form_->ReferenceSize();
    return OriginOf(ViewOf(form_->Settings()), {size.width(), size.height()});
  }
  static QPoint ProbeOrigin(const MainWindow& form) {
    const std::optional<FlatProbePoints> points = FindFlatProbePoints(form.picture->Picture());
    EXPECT_TRUE(points);
    return points ? points->origin : QPoint();
  }
};

// The flat probe's settings file as the Options dialog writes it: all eleven keys.
QStringList FullProbeSettings() {
  return {QStringLiteral("[OPZIONI]"),
          QStringLiteral("Colore Superficie=65280"),
          QStringLiteral("Colore Perimetro=255"),
          QStringLiteral("Colore Sfondo=-2147483633"),
          QStringLiteral("SpazioX=1"),
          QStringLiteral("SpazioY=-1"),
          QStringLiteral("DefinizioneX=0,01"),
          QStringLiteral("DefinizioneY=2"),
          QStringLiteral("Grandezza=50"),
          QStringLiteral("PosizioneX=1,9"),
          QStringLiteral("PosizioneY=1,8"),
          QStringLiteral("Prospettiva=2"),
          QStringLiteral("[FUNZIONI]"),
          QStringLiteral("FunMemForm= Z = 0"),
          QStringLiteral("Memoria=0")};
}

struct DragCase {
  const char* name;
  QPoint travel;
};

class DragMoves : public Gestures, public ::testing::WithParamInterface<DragCase> {};

// The origin's pixel, found in the picture, moves by the pointer's travel.
TEST_P(DragMoves, TheOriginByThePointersTravel) {
  WriteIni(FlatProbeSettings(QStringLiteral("50")));
  MainWindow& form = StartActive();
  const QPoint before = ProbeOrigin(form);
  const QPoint from(60, 200);
  Drag(from, from + GetParam().travel);
  ASSERT_TRUE(WaitForViewStored());
  EXPECT_EQ(ProbeOrigin(form), before + GetParam().travel);
  EXPECT_EQ(form.Settings().Grandezza, 50.0f);
  EXPECT_EQ(form.Settings().Prospettiva, 2.0f);
  EXPECT_TRUE(messages_.texts.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DragMoves,
                         ::testing::Values(DragCase{"RightAndDown", {40, 25}},
                                           DragCase{"LeftAndDown", {-120, 60}},
                                           DragCase{"Up", {0, -33}}, DragCase{"Right", {7, 0}}),
                         CaseName());

// A notch about the pointer keeps the point under it on its pixel while the surface grows; a
// notch back shrinks it about the same pixel.
TEST_F(Gestures, AWheelNotchKeepsThePointUnderThePointer) {
  WriteIni(FlatProbeSettings(QStringLiteral("50")));
  MainWindow& form = StartActive();
  const std::optional<FlatProbePoints> before = FindFlatProbePoints(form.picture->Picture());
  ASSERT_TRUE(before);
  const QPoint pointer = before->x_one;

  Wheel(pointer, 1);
  ASSERT_TRUE(WaitForStored("\r\nGrandezza=62,5\r\n"));
  ASSERT_TRUE(WaitForViewStored());
  const std::optional<FlatProbePoints> zoomed = FindFlatProbePoints(form.picture->Picture());
  ASSERT_TRUE(zoomed);
  EXPECT_EQ(zoomed->x_one, pointer);
  // One unit of X is now 62,5 pixels across and its tilt 12,5 rows.
  const QPoint unit = zoomed->x_one - zoomed->origin;
  EXPECT_NEAR(unit.x(), 62.5, 1);
  EXPECT_NEAR(unit.y(), 12.5, 1);

  Wheel(pointer, -1);
  ASSERT_TRUE(WaitForStored("\r\nGrandezza=50\r\n"));
  ASSERT_TRUE(WaitForViewStored());
  const std::optional<FlatProbePoints> back = FindFlatProbePoints(form.picture->Picture());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->x_one, pointer);
  EXPECT_EQ(back->x_one - back->origin, QPoint(50, 10));
}

TEST_F(Gestures, ZoomStopsAtTheLimitOfTheLoadAndAtTheLeastScale) {
  MainWindow& form = StartActive();
  Wheel(QPoint(200, 150), 12);
  ASSERT_TRUE(WaitForStored("\r\nGrandezza=100\r\n"));
  EXPECT_EQ(form.Settings().Grandezza, 100.0f);
  Wheel(QPoint(200, 150), -40);
  ASSERT_TRUE(WaitForStored("\r\nGrandezza=1\r\n"));
  EXPECT_EQ(form.Settings().Grandezza, kLeastGrandezza);
  EXPECT_TRUE(form.picture->HasPicture());
}

// Shift with the wheel tilts: forward raises the far side (Prospettiva smaller), never to 0.
TEST_F(Gestures, ShiftWheelTiltsAndStopsShortOfZero) {
  MainWindow& form = StartActive();
  const ScreenPoint origin = Origin();
  Wheel(QPoint(200, 150), 1, Qt::ShiftModifier);
  ASSERT_TRUE(WaitForStored("\r\nProspettiva=1,6\r\n"));
  Wheel(QPoint(200, 150), 30, Qt::ShiftModifier);
  ASSERT_TRUE(WaitForStored("\r\nProspettiva=0,5\r\n"));
  EXPECT_EQ(form.Settings().Prospettiva, kLeastProspettiva);
  EXPECT_GT(form.Settings().Prospettiva, 0.0f);
  Wheel(QPoint(200, 150), -60, Qt::ShiftModifier);
  ASSERT_TRUE(WaitForStored("\r\nProspettiva=16\r\n"));
  // Tilting leaves the scale and the origin alone.
  EXPECT_EQ(form.Settings().Grandezza, 50.0f);
  EXPECT_EQ(Origin().column, origin.column);
  EXPECT_EQ(Origin().row, origin.row);
  EXPECT_THAT(ReadIni(), ::testing::Not(::testing::HasSubstr("Posizione")));
}

// A drag with Shift held tilts by the vertical travel: up raises the far side.
TEST_F(Gestures, ShiftDragTilts) {
  MainWindow& form = StartActive();
  Drag(QPoint(200, 200), QPoint(230, 180), Qt::ShiftModifier);
  ASSERT_TRUE(WaitForStored("\r\nProspettiva=1,6\r\n"));
  EXPECT_EQ(form.Settings().Prospettiva, 1.6f);
  EXPECT_EQ(ViewOf(form.Settings()).PosizioneX, 1.9f);
  Drag(QPoint(200, 200), QPoint(200, 240), Qt::ShiftModifier);
  ASSERT_TRUE(WaitForStored("\r\nProspettiva=2,5\r\n"));
}

// After any gesture the file holds exactly what the Options dialog would write for the view
// shown: the changed keys in place, with their texts; "&Salva" in the dialog, which writes the
// texts it shows, changes nothing; and a restart draws the same picture.
struct StoreCase {
  const char* name;
  std::function<void(Gestures&)> gesture;
  std::set<std::string> changed;
};

class GestureStores : public Gestures, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(GestureStores, AsTheOptionsDialogWritesAndARestartKeeps) {
  WriteIni(FullProbeSettings());
  const std::string before = ReadIni();
  MainWindow& form = StartActive();
  GetParam().gesture(*this);
  ASSERT_TRUE(WaitForViewStored());
  const QImage picture = form.picture->Picture();

  // The file: the lines of the changed keys replaced, every other byte as it was.
  std::string expected = before;
  std::set<std::string> changed;
  for (const std::string_view name :
       {kKeyGrandezza, kKeyPosizioneX, kKeyPosizioneY, kKeyProspettiva}) {
    const PlotKey& key = PlotKeyNamed(name);
    const float shown = name == kKeyGrandezza    ? form.Settings().Grandezza
                        : name == kKeyPosizioneX ? form.Settings().PosizioneX
                        : name == kKeyPosizioneY ? form.Settings().PosizioneY
                                                 : form.Settings().Prospettiva;
    const std::string old_line = std::string(name) + "=" + std::string(key.default_text) + "\r\n";
    const std::string new_line = std::string(name) + "=" + StoredNumberText(shown) + "\r\n";
    if (old_line != new_line) changed.insert(std::string(name));
    expected.replace(expected.find(old_line), old_line.size(), new_line);
  }
  EXPECT_EQ(changed, GetParam().changed);
  EXPECT_EQ(ReadIni(), expected);

  // The dialog shows the stored texts and writes them back byte for byte.
  ModalDriver driver;
  driver.Then([&](QWidget* modal) {
    auto* dialog = dynamic_cast<vorta::OptionsDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->NumberField(kKeyPosizioneX)->text().toStdString(),
              StoredNumberText(form.Settings().PosizioneX));
    EXPECT_EQ(dialog->NumberField(kKeyGrandezza)->text().toStdString(),
              StoredNumberText(form.Settings().Grandezza));
    dialog->BtnSalva->click();
  });
  form.BtnOpzioni->click();
  ASSERT_EQ(driver.Pending(), 0);
  EXPECT_EQ(ReadIni(), expected);
  EXPECT_EQ(form.picture->Picture(), picture);

  // A restart draws the same picture.
  EXPECT_EQ(Restart().picture->Picture(), picture);
  EXPECT_TRUE(messages_.texts.isEmpty()) << messages_.texts.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GestureStores,
    ::testing::Values(
        StoreCase{"Drag",
                  [](Gestures& g) { g.Drag(QPoint(100, 100), QPoint(163, 71)); },
                  {"PosizioneX", "PosizioneY"}},
        StoreCase{"DragAcross",
                  [](Gestures& g) { g.Drag(QPoint(100, 100), QPoint(40, 100)); },
                  {"PosizioneX"}},
        StoreCase{"Wheel",
                  [](Gestures& g) { g.Wheel(QPoint(321, 87), 2); },
                  {"Grandezza", "PosizioneX", "PosizioneY"}},
        StoreCase{"ShiftWheel",
                  [](Gestures& g) { g.Wheel(QPoint(321, 87), -1, Qt::ShiftModifier); },
                  {"Prospettiva"}},
        StoreCase{"CtrlArrows",
                  [](Gestures&) {
                    Gestures::Key(Qt::Key_Right, Qt::ControlModifier, 3);
                    Gestures::Key(Qt::Key_Up);
                  },
                  {"PosizioneX", "PosizioneY"}},
        StoreCase{"CtrlPlus", [](Gestures&) { Gestures::Key(Qt::Key_Plus); }, {"Grandezza"}},
        StoreCase{"CtrlMinus",
                  [](Gestures&) { Gestures::Key(Qt::Key_Minus, Qt::ControlModifier, 2); },
                  {"Grandezza"}},
        StoreCase{
            "CtrlShiftUp",
            [](Gestures&) { Gestures::Key(Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier); },
            {"Prospettiva"}}),
    CaseName());

// Ctrl+0 and "&Vista iniziale" give back the picture of a fresh start, and store the defaults.
TEST_F(Gestures, TheInitialViewIsTheFreshStartsPicture) {
  MainWindow& form = StartActive();
  const QImage fresh = form.picture->Picture();
  for (const bool from_the_menu : {false, true}) {
    SCOPED_TRACE(from_the_menu ? "Vista iniziale" : "Ctrl+0");
    Drag(QPoint(100, 100), QPoint(150, 60));
    Wheel(QPoint(300, 100), 2);
    Wheel(QPoint(300, 100), 3, Qt::ShiftModifier);
    ASSERT_TRUE(WaitForViewStored());
    ASSERT_NE(form.picture->Picture(), fresh);
    if (from_the_menu) {
      form.vista_action->trigger();
    } else {
      Key(Qt::Key_0);
    }
    ASSERT_TRUE(WaitForViewStored());
    EXPECT_EQ(form.picture->Picture(), fresh);
    EXPECT_THAT(ReadIni(), ::testing::HasSubstr("PosizioneX=1,9\r\nPosizioneY=1,8\r\n"));
    EXPECT_THAT(ReadIni(), ::testing::HasSubstr("\r\nGrandezza=50\r\n"));
    EXPECT_THAT(ReadIni(), ::testing::HasSubstr("\r\nProspettiva=2\r\n"));
  }
  EXPECT_EQ(Restart().picture->Picture(), fresh);
}

// "&Vista iniziale" draws even an empty area, and stores what the file held otherwise.
TEST_F(Gestures, TheInitialViewDrawsAnEmptyAreaAndStores) {
  WriteIni({QStringLiteral("[OPZIONI]"), QStringLiteral("Grandezza=250"),
            QStringLiteral("PosizioneX=3")});
  MainWindow& form = StartActive();
  form.BtnCancella->click();
  ASSERT_FALSE(form.picture->HasPicture());
  form.vista_action->trigger();
  EXPECT_TRUE(form.picture->HasPicture());
  EXPECT_EQ(ReadIni(), "[OPZIONI]\r\nGrandezza=50\r\nPosizioneX=1,9\r\n");
}

TEST_F(Gestures, NothingMovesAnEmptyArea) {
  MainWindow& form = StartActive();
  form.BtnCancella->click();
  const int commands = script_.CommandsEnded();
  Drag(QPoint(100, 100), QPoint(150, 60));
  Wheel(QPoint(300, 100), 2);
  Key(Qt::Key_Right);
  FlushPostedEvents();
  EXPECT_EQ(script_.CommandsEnded(), commands);
  EXPECT_EQ(ViewOf(form.Settings()), DefaultView());
  EXPECT_EQ(ReadIni(), "");
}

// The formula field keeps its keys: Ctrl with the arrows moves by words there.
TEST_F(Gestures, TheFormulaFieldKeepsItsKeys) {
  MainWindow& form = StartActive();
  form.BtnEditaClick();
  form.formula_field->setText(QStringLiteral("X*Y+SIN(X)"));
  QTest::keyClick(form.formula_field, Qt::Key_Return);
  ASSERT_TRUE(form.picture->HasPicture());
  ASSERT_EQ(QApplication::focusWidget(), form.formula_field);
  form.formula_field->setCursorPosition(0);
  const int commands = script_.CommandsEnded();
  for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Up, Qt::Key_Plus, Qt::Key_0}) Key(key);
  FlushPostedEvents();
  EXPECT_EQ(script_.CommandsEnded(), commands);
  EXPECT_EQ(ViewOf(form.Settings()), DefaultView());
  EXPECT_GT(form.formula_field->cursorPosition(), 0);
  EXPECT_EQ(form.formula_field->text(), QStringLiteral("X*Y+SIN(X)"));
  // Elsewhere in the window they move the surface.
  form.BtnDisegna->setFocus();
  Key(Qt::Key_Right);
  ASSERT_TRUE(WaitForViewStored());
  EXPECT_EQ(script_.CommandsEnded(), commands + 1);
  EXPECT_THAT(ReadIni(), ::testing::HasSubstr("PosizioneX="));
}

// A store that fails is shown as any failing write, and the view stays as it is on the screen.
TEST_F(Gestures, AWriteFailureIsShownAndTheViewStays) {
  WriteIni(FlatProbeSettings(QStringLiteral("50")));
  MainWindow& form = StartActive();
  const QPoint before = ProbeOrigin(form);
  // The program directory has gone: the file cannot be written, whoever runs the test.
  ASSERT_TRUE(QDir(DirPath()).removeRecursively());
  Drag(QPoint(60, 200), QPoint(90, 180));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !messages_.texts.isEmpty(); }, 20000));
  FlushPostedEvents();
  EXPECT_EQ(messages_.texts, QStringList{QStringLiteral("Unable to write to ") + IniPath()});
  EXPECT_EQ(ProbeOrigin(form), before + QPoint(30, -20));
  EXPECT_NE(ViewOf(form.Settings()), ViewOf(DefaultPlotSettings()));
}

// A step that comes while a drawing runs waits until that drawing has ended, and is drawn then.
TEST_F(Gestures, AStepDuringADrawingIsDrawnAfterIt) {
  WriteMediumDrawingSettings();
  MainWindow& form = StartActive();
  const int commands = script_.CommandsEnded();
  const ScreenPoint origin = Origin();
  QWindow* window = form.windowHandle();
  QTest::mousePress(window, Qt::LeftButton, {}, InWindow(QPoint(100, 100)));
  // Moved, and before that step is drawn "&Disegna" starts a long drawing.
  QMouseEvent move(QEvent::MouseMove, QPointF(140, 70), QPointF(), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(form.drawing_area, &move);
  bool polled = false;
  script_.At(20, [&] { polled = true; });
  form.BtnDisegna->click();
  ASSERT_TRUE(polled) << "the drawing was not a long one";
  ASSERT_TRUE(WaitForCommands(commands + 2));
  QTest::mouseRelease(window, Qt::LeftButton, {}, InWindow(QPoint(140, 70)));
  ASSERT_TRUE(WaitForViewStored());
  FlushPostedEvents();
  EXPECT_EQ(script_.CommandsEnded(), commands + 2);
  EXPECT_NEAR(Origin().column, origin.column + 40, 1e-3);
  EXPECT_NEAR(Origin().row, origin.row - 30, 1e-3);
}

// A long drawing swallows the input that comes while it runs, the button's release too: the
// gesture ends with the view drawn, which is stored; no drawing starts inside another.
TEST_F(Gestures, AReleaseDuringALongDrawingEndsTheDrag) {
  WriteMediumDrawingSettings();
  MainWindow& form = StartActive();
  const int commands = script_.CommandsEnded();
  const ScreenPoint origin = Origin();
  QWindow* window = form.windowHandle();
  bool drawing = false;
  script_.At(10, [&] {
    drawing = form.IsDrawing();
    QTest::mouseMove(window, InWindow(QPoint(200, 160)));
    QTest::mouseRelease(window, Qt::LeftButton, {}, InWindow(QPoint(200, 160)));
  });
  QTest::mousePress(window, Qt::LeftButton, {}, InWindow(QPoint(100, 100)));
  QTest::mouseMove(window, InWindow(QPoint(130, 120)));
  ASSERT_TRUE(WaitForCommands(commands + 1));
  ASSERT_TRUE(script_.Done());
  EXPECT_TRUE(drawing);
  ASSERT_TRUE(WaitForViewStored());
  FlushPostedEvents();
  EXPECT_EQ(script_.CommandsEnded(), commands + 1);
  EXPECT_NEAR(Origin().column, origin.column + 30, 1e-3);
  EXPECT_NEAR(Origin().row, origin.row + 20, 1e-3);
  EXPECT_THAT(ReadIni(), ::testing::HasSubstr("PosizioneX="));
}

// Delete stops a gesture's drawing as it stops any; the gesture ends there, its view stored.
TEST_F(Gestures, DeleteStopsAGesturesDrawing) {
  WriteEndlessDrawingSettings();
  MainWindow& form = Create();
  // The first drawing is endless too.
  script_.At(5, [&] { QTest::keyPress(&form, Qt::Key_Delete); });
  form.show();
  ASSERT_TRUE(WaitForCommands(1));
  QTest::keyRelease(&form, Qt::Key_Delete);
  ASSERT_TRUE(form.picture->HasPicture());

  QWindow* window = form.windowHandle();
  script_.At(5, [&] { QTest::keyPress(&form, Qt::Key_Delete); });
  QTest::mousePress(window, Qt::LeftButton, {}, InWindow(QPoint(100, 100)));
  QTest::mouseMove(window, InWindow(QPoint(120, 110)));
  ASSERT_TRUE(WaitForCommands(2));
  QTest::keyRelease(&form, Qt::Key_Delete);
  ExpectStoppedByUser(form);
  ASSERT_TRUE(WaitForViewStored());
  // The button still held, further moves draw nothing.
  QTest::mouseMove(window, InWindow(QPoint(160, 140)));
  QTest::mouseRelease(window, Qt::LeftButton, {}, InWindow(QPoint(160, 140)));
  FlushPostedEvents();
  EXPECT_EQ(script_.CommandsEnded(), 2);
  EXPECT_THAT(ReadIni(), ::testing::HasSubstr("PosizioneX="));
}

// "Spie&ga formula" shows how the formula the next drawing shows is read, in --explain's words.
TEST_F(Gestures, ExplainShowsTheReadingOfTheFormula) {
  MainWindow& form = StartActive();
  form.spiega_action->trigger();
  ASSERT_EQ(messages_.texts.size(), 1);
  EXPECT_EQ(messages_.texts.last(),
            QStringLiteral("La superficie predefinita Z = 1 \u00E8 calcolata come \u00E8 scritta, "
                           "con le precedenze consuete (prima * e /, poi + e -). Scritta nel "
                           "campo formula sarebbe letta cos\u00EC:\n\n"
                           "Formula:      1\n"
                           "Lettura:      1\n"
                           "Validazione:  accettata nel campo formula."));
  form.BtnEditaClick();
  form.formula_field->setText(QStringLiteral("2x"));
  form.spiega_action->trigger();
  ASSERT_EQ(messages_.texts.size(), 2);
  EXPECT_EQ(messages_.texts.last(),
            QStringLiteral("Formula:      2X\n"
                           "Lettura:      X\n"
                           "Nota:         Il termine che comincia in posizione 2 sostituisce "
                           "quanto letto prima: il secondo termine prende il posto del primo.\n"
                           "Validazione:  accettata nel campo formula."));
  EXPECT_EQ(messages_.texts.last() + QLatin1Char('\n'), ReadingText(QStringLiteral("2X")));
}

}  // namespace
}  // namespace vorta::test
