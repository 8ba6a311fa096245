// The plot command on the screen: captions, report, wrong formulas, failures, the kept picture,
// the clipboard, stopping with Delete.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "plot/ViewChange.h"
#include "support/CaseName.h"
#include "support/DrawingCounter.h"
#include "support/VortaFixture.h"
#include "widgets/CapsLineEdit.h"
#include "widgets/DrawingSurfaces.h"

namespace vorta::test {
namespace {

using PlotCommand = VortaFixture;

int CountPixels(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) | 0xFF000000u) == colour;
  }
  return count;
}

TEST_F(PlotCommand, DefaultDrawingReportsTimeAndPoints) {
  MainWindow& form = Start();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Vorta: Z = 1"));
  EXPECT_TRUE(form.Hint().startsWith(QStringLiteral("Tempo trascorso in sec: ")));
  EXPECT_TRUE(form.Hint().endsWith(QStringLiteral(" -- Definizione disegno in punti: 19.339")))
      << form.Hint().toStdString();
  EXPECT_TRUE(form.StatusText().isEmpty());
  EXPECT_FALSE(QApplication::overrideCursor());
  ASSERT_TRUE(form.picture->HasPicture());
  EXPECT_EQ(form.picture->Picture().size(), form.picture->size());
  // A wire mesh: red outline and black surface lines on the window colour.
  EXPECT_GT(CountPixels(form.picture->Picture(), qRgb(255, 0, 0)), 500);
  EXPECT_GT(CountPixels(form.picture->Picture(), qRgb(0, 0, 0)), 500);
}

struct CaptionCase {
  const char* name;
  const char* fun_mem_form;
  const char* memoria;
  const char* fun_mem;
  const char* caption;
};

class Captions : public VortaFixture, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(Captions, NameTheFormulaSource) {
  const CaptionCase& c = GetParam();
  WriteIni({QStringLiteral("[FUNZIONI]"), QStringLiteral("FunMem=") + c.fun_mem,
            QStringLiteral("FunMemForm= ") + c.fun_mem_form,
            QStringLiteral("Memoria=") + c.memoria});
  MainWindow& form = Start();
  EXPECT_EQ(form.windowTitle(), QString::fromLatin1(c.caption));
  EXPECT_TRUE(form.Hint().endsWith(QStringLiteral("punti: 19.339")));
}

INSTANTIATE_TEST_SUITE_P(Sources, Captions,
                         ::testing::Values(CaptionCase{"Builtin", "Z = 2*Sin(X)+Sin(Y)", "1", "1",
                                                       "Vorta: Z = 2*Sin(X)+Sin(Y)"},
                                           CaptionCase{"Archived", "Z = x*y", "0", "3",
                                                       "Vorta: Z = x*y [utente]"}),
                         CaseName());

TEST_F(PlotCommand, TypedFormulaCaption) {
  MainWindow& form = Start();
  form.BtnEditaClick();
  form.formula_field->setText(QStringLiteral("X*Y"));
  form.BtnDisegna->click();
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Vorta: Z = X*Y [utente]"));
  EXPECT_TRUE(form.Hint().endsWith(QStringLiteral("punti: 19.339")));
}

TEST_F(PlotCommand, WrongTypedFormulaDrawsNothing) {
  MainWindow& form = Start();
  form.BtnEditaClick();
  form.formula_field->setText(QStringLiteral("X^2"));
  form.BtnDisegna->setFocus();
  form.BtnDisegna->click();
  ASSERT_EQ(messages_.texts.size(), 1);
  EXPECT_EQ(messages_.texts.first(),
            QStringLiteral("ATTENZIONE!\rFormula non comprensibile o incorretta."));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Vorta"));
  EXPECT_EQ(form.Hint(), QStringLiteral("Tastino destro del mouse per mostrare il menu locale"));
  EXPECT_TRUE(form.StatusText().isEmpty());
  EXPECT_EQ(form.focusWidget(), form.formula_field);
  EXPECT_FALSE(form.picture->HasPicture());
  EXPECT_FALSE(QApplication::overrideCursor());
  EXPECT_EQ(form.formula_field->text(), QStringLiteral("X^2"));
}

TEST_F(PlotCommand, FailingFirstPointReportsNoPoints) {
  WriteIni({QStringLiteral("[OPZIONI]"), QStringLiteral("PosizioneX=0")});
  MainWindow& form = Start();
  EXPECT_TRUE(messages_.texts.isEmpty());
  EXPECT_TRUE(form.Hint().endsWith(QStringLiteral(" -- Definizione disegno in punti: 0")))
      << form.Hint().toStdString();
  EXPECT_TRUE(form.picture->HasPicture());
}

TEST_F(PlotCommand, StepsThatCannotAdvanceAreRefused) {
  WriteIni({QStringLiteral("[OPZIONI]"), QStringLiteral("DefinizioneX=0")});
  MainWindow& form = Start();
  ASSERT_FALSE(messages_.texts.isEmpty());
  EXPECT_TRUE(messages_.texts.first().startsWith(QStringLiteral("ATTENZIONE!\r")));
  EXPECT_TRUE(messages_.texts.first().contains(QStringLiteral("DefinizioneX")));
  EXPECT_FALSE(form.picture->HasPicture());
  EXPECT_TRUE(form.StatusText().isEmpty());
}

TEST_F(PlotCommand, PictureStaysThroughRepaintsAndMatchesTheClipboard) {
  MainWindow& form = Start();
  const QImage picture = form.picture->Picture();
  form.repaint();
  const QImage shown = form.picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown, picture.convertToFormat(QImage::Format_RGB32));

  form.copia_action->trigger();
  const QImage copied = QGuiApplication::clipboard()->image();
  EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), shown);
}

// The drawing area inside its bevel's frame, in the area's pixels.
QRect InsideFrame(const MainWindow& form) {
  return QRect(QPoint(0, 0), form.picture->size()).adjusted(3, 3, -3, -3);
}

// What the screen shows there: the window's pixels as last painted.
QImage Shown(MainWindow& form) {
  const QRect inside = InsideFrame(form).translated(form.picture->mapTo(&form, QPoint(0, 0)));
  return form.screen()
      ->grabWindow(form.winId(), inside.x(), inside.y(), inside.width(), inside.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QImage InsideFrameOf(const MainWindow& form, const QImage& image) {
  return image.convertToFormat(QImage::Format_RGB32).copy(InsideFrame(form));
}

// Drawings far apart, overlapping and back where the first was: the screen shows each one alone,
// no pixel of the one before, and the picture kept is the same as the first one's.
TEST_F(PlotCommand, ScreenShowsEachDrawingAloneAndAClearShowsNothing) {
  MainWindow& form = Start();
  const QImage first = form.picture->Picture();
  const QSize size = form.ReferenceSize();
  const SurfaceView start = ViewOf(form.Settings());
  const SurfaceView moved = Moved(start, {size.width(), size.height()}, 140, 70);
  const SurfaceView zoomed = Zoomed(moved, {size.width(), size.height()}, 1.5L,
                                    OriginOf(moved, {size.width(), size.height()}));
  for (const SurfaceView& view : {moved, zoomed, start}) {
    ASSERT_TRUE(form.DrawView(view));
    FlushPostedEvents();
    EXPECT_EQ(Shown(form), InsideFrameOf(form, form.picture->Picture()));
  }
  EXPECT_EQ(form.picture->Picture(), first);

  form.BtnCancella->click();
  FlushPostedEvents();
  QImage blank(InsideFrame(form).size(), QImage::Format_RGB32);
  blank.fill(form.palette().color(QPalette::Window));
  EXPECT_EQ(Shown(form), blank);
}

// While a long drawing runs the screen shows the old drawing cleared and the new one growing:
// looked at at every poll until it does, then stopped.
TEST_F(PlotCommand, LongDrawingShowsTheClearedAreaAndWhatItHasDrawn) {
  MainWindow& form = Start();
  const QImage old = InsideFrameOf(form, form.picture->Picture());
  WriteEndlessDrawingSettings();
  form.LoadPlotSettings();
  FlushPostedEvents();  // what the loading itself repaints
  const QRgb background = form.palette().color(QPalette::Window).rgb();
  bool seen = false;
  std::function<void(int64_t)> look = [&](int64_t poll) {
    const QImage shown = Shown(form);
    const QImage drawing = InsideFrameOf(form, form.drawing_area->Image());
    bool stale = false;
    bool cleared = false;
    bool growing = false;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        const QRgb pixel = shown.pixel(x, y);
        // A pixel is set once in a drawing: what shows of it is its colour or none.
        stale |= pixel != background && pixel != drawing.pixel(x, y);
        cleared |= pixel == background && old.pixel(x, y) != background;
        growing |= pixel != background;
      }
    }
    seen = !stale && cleared && growing;
    if (seen) {
      QTest::keyPress(&form, Qt::Key_Delete);
    } else {
      script_.At(poll + 1, [&look, poll] { look(poll + 1); });
    }
  };
  script_.At(1, [&] { look(1); });
  form.BtnDisegna->click();
  EXPECT_TRUE(seen);
  ExpectStoppedByUser(form);
  QTest::keyRelease(&form, Qt::Key_Delete);
}

TEST_F(PlotCommand, CopyWithoutPictureLeavesClipboardAlone) {
  MainWindow& form = Start();
  for (QPushButton* clear : {form.BtnCancella, form.BtnEdita}) {
    QGuiApplication::clipboard()->setText(QStringLiteral("prima"));
    clear->click();
    form.copia_action->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("prima"));
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasImage());
  }
}

TEST_F(PlotCommand, ResizeDrawsAgainAtTheNewSize) {
  MainWindow& form = Start();
  const QSize before = form.picture->Picture().size();
  form.resize(800, 600);
  ASSERT_TRUE(WaitForCommands(2));
  ASSERT_TRUE(form.picture->HasPicture());
  EXPECT_NE(form.picture->Picture().size(), before);
  EXPECT_EQ(form.picture->Picture().size(), form.picture->size());
  EXPECT_TRUE(form.Hint().endsWith(QStringLiteral("punti: 19.339")));
}

// A size report during a drawing is kept and drawn once afterwards, at the window's new size.
TEST_F(PlotCommand, SizeReportsDuringADrawingAreDrawnOnceAfterwards) {
  WriteMediumDrawingSettings();
  MainWindow& form = Create();
  DrawingCounter drawings(form);
  bool was_drawing = false;
  script_.At(10, [&] {
    was_drawing = form.IsDrawing();
    form.resize(700, 500);
    form.resize(720, 520);
  });
  form.show();
  ASSERT_TRUE(WaitForCommands(2));
  FlushPostedEvents();
  ASSERT_TRUE(script_.Done());
  ASSERT_TRUE(was_drawing);
  EXPECT_EQ(drawings.Count(), 2);
  EXPECT_EQ(script_.CommandsEnded(), 2);
  EXPECT_FALSE(form.IsDrawing());
  EXPECT_EQ(form.picture->Picture().size(), form.picture->size());
  EXPECT_EQ(form.size(), QSize(720, 520));
}

// The two warnings a plot command may end with: a refused step (at start) and a wrong typed
// formula.
struct RefusalCase {
  const char* name;
  bool step_refused;           // SpazioX=0 in the settings
  const char* typed;           // else a formula typed in the panel, drawn with "&Disegna"
  const char* mended_caption;  // after the setting or the formula is put right
};

class Refusals : public VortaFixture, public ::testing::WithParamInterface<RefusalCase> {
 protected:
  // Starts the window and lets the case's command refuse; a size report comes while its
  // warning is up, as from a window manager or a user dragging the frame.
  MainWindow& StartRefused() {
    const RefusalCase& c = GetParam();
    if (c.step_refused) WriteIni({QStringLiteral("[OPZIONI]"), QStringLiteral("SpazioX=0")});
    bool resized = false;
    messages_.while_shown = [this, resized]() mutable {
      if (resized) return;
      resized = true;
      form_->resize(form_->size() + QSize(30, 20));
      QApplication::processEvents();
    };
    MainWindow& form = Start();
    if (c.typed != nullptr) {
      form.BtnEditaClick();
      form.formula_field->setText(QString::fromLatin1(c.typed));
      form.BtnDisegna->click();
    }
    return form;
  }

  // Each size report has been handled, and has drawn nothing, when a step's flush ends.
  void ResizeInSteps(MainWindow& form) {
    const QSize before = form.size();
    const int commands = script_.CommandsEnded();
    for (int step = 1; step <= 5; ++step) {
      form.resize(form.size() + QSize(4, 3));
      FlushPostedEvents();
    }
    EXPECT_EQ(form.size(), before + QSize(20, 15));
    EXPECT_EQ(script_.CommandsEnded(), commands);
  }

  void ExpectEmptyArea(const MainWindow& form) {
    EXPECT_FALSE(form.picture->HasPicture());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Vorta"));
    EXPECT_EQ(form.Hint(), QStringLiteral("Tastino destro del mouse per mostrare il menu locale"));
  }
};

TEST_P(Refusals, OneWarningPerRequest) {
  MainWindow& form = StartRefused();
  ASSERT_EQ(messages_.texts.size(), 1) << messages_.texts.join(u'|').toStdString();
  EXPECT_TRUE(messages_.texts.first().startsWith(QStringLiteral("ATTENZIONE!\r")));
  messages_.while_shown = nullptr;

  // The user has closed the warning: resizing leaves the area empty.
  ResizeInSteps(form);
  EXPECT_EQ(messages_.texts.size(), 1);
  ExpectEmptyArea(form);

  // Asking again warns again.
  form.BtnDisegna->click();
  EXPECT_EQ(messages_.texts.size(), 2);
  ResizeInSteps(form);
  EXPECT_EQ(messages_.texts.size(), 2);
  if (GetParam().typed != nullptr) {
    QTest::keyClick(form.formula_field, Qt::Key_Return);
    EXPECT_EQ(messages_.texts.size(), 3);
  }
}

TEST_P(Refusals, ChangedSettingOrFormulaDrawsOnTheNextSizeReport) {
  MainWindow& form = StartRefused();
  ASSERT_EQ(messages_.texts.size(), 1);
  if (GetParam().step_refused) {
    // As the Options dialog hands a new setting over: through the file.
    WriteIni({QStringLiteral("[OPZIONI]"), QStringLiteral("SpazioX=0,2")});
    form.LoadPlotSettings();
  } else {
    form.formula_field->setText(QStringLiteral("X*Y"));
  }
  const int commands = script_.CommandsEnded();
  form.resize(form.size() + QSize(10, 10));
  ASSERT_TRUE(WaitForCommands(commands + 1));
  EXPECT_EQ(messages_.texts.size(), 1);
  EXPECT_TRUE(form.picture->HasPicture());
  EXPECT_EQ(form.windowTitle(), QString::fromLatin1(GetParam().mended_caption));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Refusals,
    ::testing::Values(RefusalCase{"RefusedStep", true, nullptr, "Vorta: Z = 1"},
                      RefusalCase{"WrongFormula", false, "TAN(X)", "Vorta: Z = X*Y [utente]"}),
    CaseName());

// A drawing that only Delete can end, stopped by Delete; meanwhile the window is busy and takes no
// command.
TEST_F(PlotCommand, DeleteStopsALongDrawingAndOtherInputIsSwallowed) {
  WriteEndlessDrawingSettings();
  MainWindow& form = Create();
  bool busy_cursor = false;
  bool was_drawing = false;
  script_.At(10, [&] {
    was_drawing = form.IsDrawing();
    busy_cursor =
        QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    QTest::mouseClick(form.BtnEdita, Qt::LeftButton);
    QTest::keyPress(&form, Qt::Key_Delete);
  });
  form.show();  // the first drawing is the one to stop
  ASSERT_TRUE(WaitForCommands(1));
  EXPECT_TRUE(was_drawing);
  EXPECT_TRUE(busy_cursor);
  EXPECT_TRUE(form.formula_panel->isHidden());  // the click never reached "&Edita"
  ExpectStoppedByUser(form);
  QTest::keyRelease(&form, Qt::Key_Delete);
}

}  // namespace
}  // namespace vorta::test
