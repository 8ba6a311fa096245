// The print dialog: the page target on a Letter PDF at 300 dpi (points captured through the
// canvas and read back from the rasterised PDF), the title, a wrong formula, cancelling, Delete,
// the gauges, a failing printer, the set-up dialog, and the PDF file used when no printer is
// installed. The dialog is built alone, on a host of the test's, where the behaviour is its own;
// through the main window where the window takes part.
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>
#include <ostream>

#include "DialogSteps.h"
#include "LayoutChecks.h"
#include "printing/CupsQueue.h"
#include "printing/PageFile.h"
#include "printing/SystemPrinter.h"
#include "settings/PlotSettings.h"
#include "support/CaseName.h"
#include "support/ModalDriver.h"
#include "support/NamedCasePrinter.h"
#include "support/TempDir.h"
#include "support/VortaFixture.h"
#include "widgets/BarGauge.h"
#include "widgets/CapsLineEdit.h"
#include "windows/PrintDialog.h"
#include "windows/PrintTestSupport.h"

namespace vorta::test {
namespace {

constexpr QRgb kBlack = 0xFF000000u;
constexpr uint32_t kRed = 255;  // the default perimeter colour, red in the low byte

// What the dialog prints without a main window: the default settings, a formula panel the test
// sets, and what the dialog tells the window, recorded.
class TestHost final : public PrintDialogHost {
 public:
  explicit TestHost(UserMessages& messages) : messages_(messages) {}

  const PlotSettings& Settings() const override { return settings; }
  bool FormulaPanelShown() const override { return panel_shown; }
  QString FormulaText() const override { return formula_text; }
  void FocusFormulaField() override { ++focus_requests; }
  void SetStatusText(const QString& text) override { status = text; }
  void ShowNotice(const QString& text) override { status = text; }
  UserMessages& Messages() const override { return messages_; }
  PollObserver* Observer() const override { return nullptr; }

  PlotSettings settings = DefaultPlotSettings();
  bool panel_shown = false;
  QString formula_text;  // in capitals, as the formula field holds it
  int focus_requests = 0;
  QString status;  // the status bar's text as the dialog left it

 private:
  UserMessages& messages_;
};

// A home of its own (so the documents folder is the test's) and no reachable CUPS: whatever
// printers this machine has, no test prints on them.
class PrintDialog : public VortaFixture {
 protected:
  void SetUp() override {
    VortaFixture::SetUp();
    ASSERT_TRUE(home_.isValid());
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "CUPS_SERVER"}) {
      saved_.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    }
    qputenv("HOME", QFile::encodeName(home_.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home_.filePath(QStringLiteral(".config"))));
    qputenv("CUPS_SERVER", QFile::encodeName(home_.filePath(QStringLiteral("no-cups.sock"))));
    pdf_ = home_.filePath(QStringLiteral("page.pdf"));
    pdf_printer_ = LetterPdfPrinter(pdf_);
    recorder_ = std::make_unique<RecordingPrinter>(*pdf_printer_);
  }
  void TearDown() override {
    dialog_.reset();
    recorder_.reset();
    pdf_printer_.reset();
    for (const Saved& s : saved_) {
      if (s.set) {
        qputenv(s.name, s.value);
      } else {
        qunsetenv(s.name);
      }
    }
    VortaFixture::TearDown();
  }

  // The main window after its first drawing, with the typed formula shown when one is given.
  MainWindow& StartWithFormula(const QString& formula = QString()) {
    MainWindow& form = Start();
    if (!formula.isNull()) {
      form.BtnEditaClick();
      form.formula_field->setText(formula);
    }
    return form;
  }
  // The test's host with formula in its shown formula panel.
  void TypeFormula(const QString& formula) {
    host_.panel_shown = true;
    host_.formula_text = formula;
  }

  // Opens a print dialog on printer (the recording one unless given) for the test's host, and
  // runs step on it; a step leaves the dialog closed. The dialog stays for a look afterwards.
  vorta::PrintDialog& Run(std::function<void(vorta::PrintDialog&)> step,
                          PagePrinter* printer = nullptr) {
    return RunFor(host_, nullptr, std::move(step), printer);
  }
  // The same for the main window, as its print command opens the dialog.
  vorta::PrintDialog& Run(MainWindow& form, std::function<void(vorta::PrintDialog&)> step) {
    return RunFor(form, &form, std::move(step), nullptr);
  }
  vorta::PrintDialog& RunFor(PrintDialogHost& host, QWidget* parent,
                             std::function<void(vorta::PrintDialog&)> step, PagePrinter* printer) {
    dialog_ = std::make_unique<vorta::PrintDialog>(host, printer ? *printer : *recorder_, parent);
    ModalDriver driver;
    driver.Then(On<vorta::PrintDialog>(std::move(step)));
    dialog_->exec();
    EXPECT_EQ(driver.Pending(), 0);
    return *dialog_;
  }
  static void PressStampa(vorta::PrintDialog& dialog) { dialog.BtnStampa->click(); }

  QImage PrintedPage() const { return RasterisePdf(pdf_); }

  struct Saved {
    const char* name;
    QByteArray value;
    bool set;
  };
  QTemporaryDir home_;
  QList<Saved> saved_;
  QString pdf_;
  std::unique_ptr<PageFilePrinter> pdf_printer_;
  std::unique_ptr<RecordingPrinter> recorder_;
  TestHost host_{messages_};
  std::unique_ptr<vorta::PrintDialog> dialog_;
};

TEST_F(PrintDialog, ControlsTextsAndGauges) {
  Run([](vorta::PrintDialog& d) {
    ExpectLayout(kPrintLayout, {{PrintControl::kRowGauge, d.row_gauge},
                                {PrintControl::kPointGauge, d.point_gauge},
                                {PrintControl::kQuestion, d.question_label},
                                {PrintControl::kTitle, d.title_check},
                                {PrintControl::kSetup, d.BtnSetup},
                                {PrintControl::kStampa, d.BtnStampa},
                                {PrintControl::kAnnulla, d.BtnAnnulla}});
    // A few of the texts and places, as they are fixed.
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Stampa"));
    EXPECT_EQ(d.size(), QSize(409, 77));
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_EQ(d.question_label->text(), QStringLiteral("Inviare il grafico alla stampante?"));
    EXPECT_TRUE(d.question_label->font().bold());
    EXPECT_EQ(d.question_label->font().pixelSize(), 16);
    EXPECT_EQ(d.font().pixelSize(), 11);
    EXPECT_TRUE(d.title_check->isChecked());
    EXPECT_EQ(
        d.BtnSetup->statusTip(),
        QStringLiteral("Mostra la finestra per modificare le propriet\u00E0 della stampante"));
    EXPECT_EQ(d.BtnStampa->geometry(), QRect(208, 45, 75, 25));
    // The check box has the focus first; Tab goes on through the three buttons.
    EXPECT_EQ(QApplication::focusWidget(), d.title_check);
    for (QWidget* next : {static_cast<QWidget*>(d.BtnSetup), static_cast<QWidget*>(d.BtnStampa),
                          static_cast<QWidget*>(d.BtnAnnulla)}) {
      Press(Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(), next);
    }

    struct GaugeCase {
      BarGauge* gauge;
      int minimum, maximum;
    };
    for (const GaugeCase& g : {GaugeCase{d.row_gauge, -20, 20}, GaugeCase{d.point_gauge, -2, 2}}) {
      EXPECT_EQ(g.gauge->orientation(), Qt::Vertical);
      EXPECT_EQ(g.gauge->minimum(), g.minimum);
      EXPECT_EQ(g.gauge->maximum(), g.maximum);
      EXPECT_EQ(g.gauge->value(), g.minimum);
      EXPECT_FALSE(g.gauge->isTextVisible());
      // Past its range a gauge stops at the end.
      g.gauge->SetPosition(g.maximum + 5);
      EXPECT_EQ(g.gauge->value(), g.maximum);
    }
    // Half full: a navy bar at the bottom, the button face above it.
    d.row_gauge->SetPosition(0);
    const QImage gauge = d.row_gauge->grab().toImage();
    EXPECT_EQ(gauge.pixelColor(9, 58), QColor(0, 0, 128));
    EXPECT_EQ(gauge.pixelColor(9, 6), QApplication::palette().color(QPalette::Button));
    d.BtnAnnulla->click();
  });
}

// The surface Z = Y holds all three worked page points.
TEST_F(PrintDialog, PagePointsLieWhereThePageTargetPutsThem) {
  TypeFormula(QStringLiteral("Y"));
  vorta::PrintDialog& dialog = Run(PressStampa);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(host_.focus_requests, 0);
  EXPECT_TRUE(messages_.texts.isEmpty()) << messages_.texts.join(QLatin1Char('|')).toStdString();
  EXPECT_NEAR(dialog.PageAspect(), 1.2941, 0.0001);
  EXPECT_EQ(dialog.PageAspect(), static_cast<float>(3300.0L / 2550.0L));
  EXPECT_EQ(dialog.PageScale(), 50.0f);
  EXPECT_EQ(recorder_->PageSize(), QSize(3300, 2550));
  EXPECT_EQ(recorder_->landscape_calls, 1);
  EXPECT_EQ(recorder_->ended, 1);

  const QImage page = PrintedPage();
  ASSERT_EQ(page.size(), QSize(3300, 2550));
  for (const QPoint at : {QPoint(1737, 1417), QPoint(1837, 1417), QPoint(1814, 1267)}) {
    EXPECT_TRUE(recorder_->Has(at.x(), at.y())) << at.x() << "," << at.y();
    EXPECT_EQ(page.pixel(at), kBlack) << at.x() << "," << at.y();
  }
  // Every pixel the page got is on the paper, and nothing else is: no background.
  QImage expected(page.size(), QImage::Format_RGB32);
  expected.fill(Qt::white);
  for (const PrintedPixel& p : recorder_->pixels) {
    expected.setPixel(p.column, p.row, p.colour == kRed ? qRgb(255, 0, 0) : qRgb(0, 0, 0));
  }
  const QRect below_title(0, 100, 3300, 2450);
  EXPECT_EQ(page.copy(below_title), expected.copy(below_title));
}

TEST_F(PrintDialog, TitleIsTheDrawnFormulaCentredAtTheTop) {
  // The formula panel's text is printed, and the title names it.
  TypeFormula(QStringLiteral("X*Y"));
  Run(PressStampa);
  ASSERT_EQ(recorder_->texts.size(), 1u);
  const PrintedText& title = recorder_->texts[0];
  EXPECT_EQ(title.text, QStringLiteral("Z = X*Y"));
  EXPECT_EQ(title.top, 0);
  EXPECT_GT(title.width, 20);
  EXPECT_EQ(title.left, (3300 - title.width) / 2);

  const QImage page = PrintedPage();
  const int height = 80;
  EXPECT_GT(InkIn(page, QRect(title.left, 0, title.width, height)), 50);
  EXPECT_EQ(InkIn(page, QRect(0, 0, title.left - 1, height)), 0);
  EXPECT_EQ(InkIn(page, QRect(title.left + title.width + 2, 0, 3300, height)), 0);
}

struct TitleCase : NamedCase<TitleCase> {
  const char* memoria;       // the selected formula: built-in (1) or archived (0)
  const char* fun_mem_form;  // its caption
  bool panel_shown;
  const char* field;  // typed into the formula field, or left as the settings put it
  const char* title;
  const char* caption;  // the main window's, of the same drawing
};

class PrintedTitle : public PrintDialog, public ::testing::WithParamInterface<TitleCase> {};

// The title names the formula that was printed, as the main window's caption of its drawing does.
TEST_P(PrintedTitle, NamesTheFormulaDrawn) {
  const TitleCase& c = GetParam();
  WriteIni({QStringLiteral("[FUNZIONI]"), QStringLiteral("FunMem=3"),
            QStringLiteral("FunMemForm= ") + c.fun_mem_form,
            QStringLiteral("Memoria=") + c.memoria});
  MainWindow& form = Start();
  if (c.panel_shown) form.BtnEditaClick();
  if (c.field != nullptr) form.formula_field->setText(QString::fromLatin1(c.field));
  form.BtnDisegna->click();
  Run(form, PressStampa);
  ASSERT_EQ(recorder_->texts.size(), 1u);
  EXPECT_EQ(recorder_->texts[0].text, QString::fromLatin1(c.title));
  EXPECT_EQ(form.windowTitle(), QString::fromLatin1(c.caption));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, PrintedTitle,
    ::testing::Values(
        TitleCase{"Builtin", "1", "Z = Sin(X*Y)*2", false, nullptr, "Z = Sin(X*Y)*2",
                  "Vorta: Z = Sin(X*Y)*2"},
        TitleCase{"TypedOverBuiltin", "1", "Z = Sin(X*Y)*2", true, "x*y", "Z = X*Y",
                  "Vorta: Z = X*Y [utente]"},
        TitleCase{"Archived", "0", "Z = x*y", false, nullptr, "Z = x*y", "Vorta: Z = x*y [utente]"},
        // The field no longer holds the archived formula: what is drawn is the field's text.
        TitleCase{"ArchivedFieldChanged", "0", "Z = x*y", false, "x+y", "Z = X+Y",
                  "Vorta: Z = X+Y [utente]"},
        TitleCase{"TypedOverArchived", "0", "Z = x*y", true, "cos(x)", "Z = COS(X)",
                  "Vorta: Z = COS(X) [utente]"}),
    CaseName());

TEST_F(PrintDialog, UncheckedTitlePrintsNoText) {
  Run([](vorta::PrintDialog& d) {
    d.title_check->setChecked(false);
    d.BtnStampa->click();
  });
  EXPECT_TRUE(recorder_->texts.empty());
  EXPECT_GT(recorder_->pixels.size(), 10000u);
  const QImage page = PrintedPage();
  EXPECT_EQ(InkIn(page, QRect(0, 0, 3300, 300)), 0);
  EXPECT_GT(InkIn(page, QRect(0, 300, 3300, 2250)), 10000);
}

TEST_F(PrintDialog, WrongTypedFormulaGivesThePageWithTheTitleAlone) {
  MainWindow& form = StartWithFormula(QStringLiteral("X+(Y"));
  vorta::PrintDialog& dialog = Run(form, PressStampa);
  ASSERT_EQ(messages_.texts.size(), 1);
  EXPECT_EQ(messages_.texts[0],
            QStringLiteral("ATTENZIONE!\rFormula non comprensibile o incorretta."));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(recorder_->pixels.empty());
  ASSERT_EQ(recorder_->texts.size(), 1u);
  EXPECT_EQ(recorder_->ended, 1);
  EXPECT_EQ(form.focusWidget(), form.formula_field);
  EXPECT_FALSE(QApplication::overrideCursor());
  EXPECT_EQ(form.StatusText(), QStringLiteral("Pagina salvata nel file ") + pdf_);
  const QImage page = PrintedPage();
  EXPECT_GT(InkIn(page, QRect(0, 0, 3300, 100)), 50);
  EXPECT_EQ(InkIn(page, QRect(0, 100, 3300, 2450)), 0);
}

// A typed formula that fails at a point: the page holds what was drawn before it, silently.
TEST_F(PrintDialog, FailingPointEndsTheSurfaceSilently) {
  TypeFormula(QStringLiteral("SQRT(1-X)"));
  vorta::PrintDialog& dialog = Run(PressStampa);
  EXPECT_TRUE(messages_.texts.isEmpty());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The near boundary row passes X = 1 after about 300 points.
  EXPECT_GT(recorder_->pixels.size(), 250u);
  EXPECT_LE(recorder_->pixels.size(), 301u);
  EXPECT_EQ(recorder_->texts.size(), 1u);
  EXPECT_EQ(recorder_->ended, 1);
}

struct CancelCase : NamedCase<CancelCase> {
  std::function<void(vorta::PrintDialog&)> press;
};

class Cancelling : public PrintDialog, public ::testing::WithParamInterface<CancelCase> {};

// Through the main window's command and the real printer, which is a file here.
TEST_P(Cancelling, PrintsNothingAndTheNextOpeningHasTheTitleChecked) {
  MainWindow& form = Start();
  const QString hint = form.Hint();
  bool checked_again = false;
  ModalDriver driver;
  driver
      .Then(On<vorta::PrintDialog>([this](vorta::PrintDialog& d) {
        d.title_check->setChecked(false);
        GetParam().press(d);
      }))
      .Then(On<vorta::PrintDialog>([&, this](vorta::PrintDialog& d) {
        checked_again = d.title_check->isChecked();
        GetParam().press(d);
      }));
  form.BtnStampa->click();
  form.BtnStampa->click();
  EXPECT_EQ(driver.Pending(), 0);
  EXPECT_TRUE(checked_again);
  EXPECT_FALSE(QFile::exists(DefaultPdfFile()));
  EXPECT_EQ(form.Hint(), hint);
  EXPECT_TRUE(messages_.texts.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Cancelling,
    ::testing::Values(CancelCase{"Annulla", [](vorta::PrintDialog& d) { d.BtnAnnulla->click(); }},
                      CancelCase{"Escape", [](vorta::PrintDialog&) { Press(Qt::Key_Escape); }}),
    CaseName());

TEST_F(PrintDialog, EnterPressesOnlyTheFocusedButton) {
  vorta::PrintDialog& dialog = Run([&](vorta::PrintDialog& d) {
    ASSERT_EQ(QApplication::focusWidget(), d.title_check);
    Press(Qt::Key_Return);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(recorder_->begun, 0);
    d.BtnAnnulla->setFocus();
    Press(Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
  });
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(recorder_->begun, 0);
}

// Delete during the page drawing: the page holds the surface as far as it came, and the title;
// the main window's stop mark, point count and hint stay as the screen drawing left them.
TEST_F(PrintDialog, DeleteStopsThePageDrawing) {
  MainWindow& form = Start();
  const QString hint = form.Hint();
  const int32_t points = form.Drawing().PointCount;
  int gauge_during = 0;
  vorta::PrintDialog& dialog = Run(form, [&](vorta::PrintDialog& d) {
    recorder_->after_pixels = 150;
    recorder_->hook = [&] {
      gauge_during = d.point_gauge->value();
      QTest::keyPress(&d, Qt::Key_Delete);
    };
    d.BtnStampa->click();
    QTest::keyRelease(&d, Qt::Key_Delete);
  });
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The near boundary row polls after every point: the drawing stops right after this one.
  EXPECT_EQ(recorder_->pixels.size(), 150u);
  EXPECT_EQ(recorder_->texts.size(), 1u);
  EXPECT_EQ(recorder_->ended, 1);
  EXPECT_EQ(gauge_during, -2);
  EXPECT_FALSE(form.Drawing().Interrupted);
  // A page drawing, unlike the screen's, is not counted.
  EXPECT_EQ(form.Drawing().PointCount, points);
  EXPECT_EQ(form.Hint(), hint);
  EXPECT_EQ(InkIn(PrintedPage(), QRect(0, 100, 3300, 2450)), 150);
}

// While the page is drawn, the gauges follow it and the status bar names the Delete key.
TEST_F(PrintDialog, GaugesFollowTheRowsAndPoints) {
  QList<int> row_positions;
  QString status_during;
  vorta::PrintDialog& dialog = Run([&](vorta::PrintDialog& d) {
    recorder_->after_pixels = 5000;
    recorder_->hook = [&] {
      row_positions.append(d.row_gauge->value());
      status_during = host_.status;
    };
    d.BtnStampa->click();
  });
  EXPECT_EQ(status_during, QStringLiteral("Stampa in corso... Premere <Canc> per fermare"));
  EXPECT_TRUE(host_.status.startsWith(QStringLiteral("Pagina salvata nel file ")));
  ASSERT_EQ(row_positions.size(), 1);
  EXPECT_GT(row_positions[0], -20);
  EXPECT_LT(row_positions[0], 20);
  // The last inner row starts from Y about 1.90; the last surface points lie at X about 1.9.
  EXPECT_EQ(dialog.row_gauge->value(), 19);
  EXPECT_EQ(dialog.point_gauge->value(), 2);
}

// A page that cannot be written: the error handler shows why, the dialog stays open, nothing
// is left claiming that printing goes on.
TEST_F(PrintDialog, PrinterFailureIsShownAndTheDialogStaysOpen) {
  const QString blocker = home_.filePath(QStringLiteral("not-a-folder"));
  WriteBytes(blocker.toStdString(), "x");
  auto printer = LetterPdfPrinter(blocker + QStringLiteral("/Vorta.pdf"));
  Run(
      [&](vorta::PrintDialog& d) {
        d.BtnStampa->click();
        ASSERT_EQ(messages_.texts.size(), 1);
        EXPECT_EQ(messages_.texts[0],
                  QStringLiteral("Unable to write to ") + blocker + QStringLiteral("/Vorta.pdf"));
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(host_.status.isEmpty());
        EXPECT_FALSE(QApplication::overrideCursor());
        d.BtnAnnulla->click();
      },
      printer.get());
}

TEST_F(PrintDialog, StepsThatCannotAdvancePrintNothing) {
  host_.settings.SpazioX = 0.0f;
  Run([&](vorta::PrintDialog& d) {
    d.BtnStampa->click();
    ASSERT_EQ(messages_.texts.size(), 1);
    EXPECT_TRUE(messages_.texts[0].startsWith(QStringLiteral("ATTENZIONE!\r")));
    EXPECT_TRUE(messages_.texts[0].contains(QStringLiteral("SpazioX")));
    EXPECT_EQ(recorder_->begun, 0);
    EXPECT_TRUE(d.isVisible());
    d.BtnAnnulla->click();
  });
}

// "Set&up" is Qt's print dialog on the current printer; a file chosen there is used, still in
// landscape.
TEST_F(PrintDialog, ChoiceMadeInSetupIsUsedInLandscape) {
  const QString chosen = home_.filePath(QStringLiteral("chosen.pdf"));
  bool shown = false;
  Run([&](vorta::PrintDialog& d) {
    ModalDriver setup;
    setup.Then([&](QWidget* modal) {
      shown = qobject_cast<QPrintDialog*>(modal) != nullptr;
      auto* file = modal->findChild<QLineEdit*>(QStringLiteral("filename"));
      if (file != nullptr) file->setText(chosen);
      static_cast<QDialog*>(modal)->accept();
    });
    d.BtnSetup->click();
    EXPECT_EQ(setup.Pending(), 0);
    EXPECT_TRUE(d.isVisible());
    d.BtnStampa->click();
  });
  EXPECT_TRUE(shown);
  EXPECT_FALSE(QFile::exists(pdf_));
  const QImage page = RasterisePdf(chosen);
  EXPECT_EQ(page.size(), QSize(3300, 2550));
  EXPECT_EQ(recorder_->PrintedFile(), chosen);
}

// No printer installed: the current printer is Vorta.pdf in the documents folder, which is made
// when missing and replaced only by a complete page; the status bar says where the page went.
TEST_F(PrintDialog, WithoutPrintersThePageGoesToVortaPdfInTheDocumentsFolder) {
  const QString documents = home_.filePath(QStringLiteral("Documents"));
  const QString vorta_pdf = documents + QStringLiteral("/Vorta.pdf");
  ASSERT_EQ(DefaultPdfFile(), vorta_pdf);
  MainWindow& form = Start();

  ModalDriver driver;
  driver.Then(On<vorta::PrintDialog>(PressStampa));
  form.BtnStampa->click();
  ASSERT_EQ(driver.Pending(), 0);
  EXPECT_TRUE(messages_.texts.isEmpty()) << messages_.texts.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(form.StatusText(), QStringLiteral("Pagina salvata nel file ") + vorta_pdf);
  const QString info = PdfInfo(vorta_pdf);
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
      << info.toStdString();
  const QImage page = RasterisePdf(vorta_pdf);
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(page.width(), page.height());
  EXPECT_GT(InkIn(page, page.rect()), 10000);
  // Only files of the page itself: nothing half-written is left beside it.
  EXPECT_EQ(QDir(documents).entryList(QDir::Files), QStringList{QStringLiteral("Vorta.pdf")});
}

// A way to make writes in the documents folder fail once a file there passes a few kilobytes;
// it returns what undoes it, or nothing with the reason in skip where it cannot be done.
struct ShortWrites {
  const char* name;
  std::function<std::function<void()>(const QString& documents, QString& skip)> make;
};

void PrintTo(const ShortWrites& c, std::ostream* os) { *os << c.name; }

const ShortWrites kShortWrites[] = {
    // A full disk: the folder on a tiny file system of its own.
    {"TinyFileSystem",
     [](const QString& documents, QString& skip) -> std::function<void()> {
       const QByteArray path = QFile::encodeName(documents);
       if (geteuid() != 0) {
         skip = QStringLiteral("a small file system of its own needs root");
       } else if (mount("tmpfs", path.constData(), "tmpfs", 0, "size=16k") != 0) {
         skip = QStringLiteral("no tmpfs can be mounted here");
       } else {
         return [path] { umount(path.constData()); };
       }
       return nullptr;
     }},
    // Writes refused by the system: a file size limit, under which a write beyond it fails.
    {"FileSizeLimit",
     [](const QString&, QString&) -> std::function<void()> {
       rlimit before{};
       getrlimit(RLIMIT_FSIZE, &before);
       const auto signal_before = signal(SIGXFSZ, SIG_IGN);
       const rlimit small{16 * 1024, before.rlim_max};
       setrlimit(RLIMIT_FSIZE, &small);
       return [before, signal_before] {
         setrlimit(RLIMIT_FSIZE, &before);
         signal(SIGXFSZ, signal_before);
       };
     }},
};

class CutShort : public PrintDialog, public ::testing::WithParamInterface<ShortWrites> {};

// Qt's PDF writer says nothing of a write that fails: a page cut short is refused, the earlier
// Vorta.pdf stays as it was with nothing left beside it, and the user is told.
TEST_P(CutShort, APageCutShortLeavesTheEarlierFileAndSaysSo) {
  const QString documents = home_.filePath(QStringLiteral("Documents"));
  ASSERT_TRUE(QDir().mkpath(documents));
  QString skip;
  const std::function<void()> undo = GetParam().make(documents, skip);
  if (!undo) GTEST_SKIP() << skip.toStdString();
  const auto undo_at_end = qScopeGuard(undo);

  const QString vorta_pdf = documents + QStringLiteral("/Vorta.pdf");
  WriteBytes(vorta_pdf.toStdString(), "the earlier page");
  MainWindow& form = Start();
  ModalDriver driver;
  driver.Then(On<vorta::PrintDialog>([](vorta::PrintDialog& d) {
    d.BtnStampa->click();
    // A failed page leaves the dialog open, for another try.
    EXPECT_TRUE(d.isVisible());
    d.BtnAnnulla->click();
  }));
  form.BtnStampa->click();
  ASSERT_EQ(driver.Pending(), 0);
  EXPECT_EQ(messages_.texts, QStringList{QStringLiteral("Unable to write to ") + vorta_pdf});
  EXPECT_EQ(ReadBytes(vorta_pdf.toStdString()), "the earlier page");
  EXPECT_FALSE(form.StatusText().startsWith(QStringLiteral("Pagina salvata")));
  EXPECT_EQ(QDir(documents).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("Vorta.pdf")});
}

INSTANTIATE_TEST_SUITE_P(Ways, CutShort, ::testing::ValuesIn(kShortWrites), CaseName());

// While the page is drawn it goes to a file beside Vorta.pdf, never to the system's temporary
// folder, where a killed run would leave it for good; the earlier file stays whole until the page
// is complete, and then nothing is left beside it.
TEST_F(PrintDialog, AnEarlierVortaPdfStaysWholeUntilTheNewPageIsComplete) {
  const QString documents = home_.filePath(QStringLiteral("Documents"));
  ASSERT_TRUE(QDir().mkpath(documents));
  const QString vorta_pdf = documents + QStringLiteral("/Vorta.pdf");
  WriteBytes(vorta_pdf.toStdString(), "the earlier page");
  const QTemporaryDir temporary;
  const QByteArray tmpdir = qgetenv("TMPDIR");
  qputenv("TMPDIR", QFile::encodeName(temporary.path()));
  const auto restore = qScopeGuard([&] { qputenv("TMPDIR", tmpdir); });
  WriteEndlessDrawingSettings();
  // Not shown: the screen would draw the endless surface first.
  MainWindow& form = Create();
  form.FormActivate();
  std::string during;
  QStringList beside;
  QStringList in_temporary;
  const auto entries = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
  ModalDriver driver;
  driver.Then(On<vorta::PrintDialog>([&](vorta::PrintDialog& d) {
    // While the page is drawn, at a poll that only Delete lets it get past: look at the files,
    // then stop the drawing.
    script_.At(50, [&] {
      during = ReadBytes(vorta_pdf.toStdString());
      beside = QDir(documents).entryList(entries);
      in_temporary = QDir(temporary.path()).entryList(entries);
      QTest::keyPress(&d, Qt::Key_Delete);
    });
    d.BtnStampa->click();
    QTest::keyRelease(&d, Qt::Key_Delete);
  }));
  form.BtnStampa->click();
  ASSERT_EQ(driver.Pending(), 0);
  ASSERT_TRUE(script_.Done());
  EXPECT_EQ(during, "the earlier page");
  ASSERT_EQ(beside.size(), 2) << beside.join(u' ').toStdString();
  EXPECT_TRUE(beside[1].startsWith(QStringLiteral("Vorta.pdf.%1.").arg(getpid())))
      << beside[1].toStdString();
  EXPECT_EQ(in_temporary, QStringList());
  EXPECT_EQ(ReadBytes(vorta_pdf.toStdString()).substr(0, 5), "%PDF-");
  EXPECT_EQ(QDir(documents).entryList(entries), QStringList{QStringLiteral("Vorta.pdf")});
}

// What the status bar says of a page that waits in a stopped printer's queue: the printer's own
// message, else its state's reasons in words.
TEST(StoppedPrinter, NoticeNamesTheQueueAndWhy) {
  const struct {
    const char* name;
    const char* message;
    const char* reasons;
    const char* why;
  } cases[] = {
      {"Ufficio", "Carta esaurita", "paused", ": Carta esaurita"},
      {"Ufficio", "Paused", "paused", ": sospesa"},
      {"Ufficio", "", "media-empty-error,paused", ": carta esaurita, sospesa"},
      {"Ufficio", "", "media-jam-warning,offline-report,cover-open-error",
       ": carta inceppata, coperchio aperto"},
      {"Ufficio/bozza", "  Toner  scarico ", "none", ": Toner scarico"},
      {"Ufficio", "", "none", "."},
      {"Ufficio", "", "com.example-tray-missing-error", ": com.example-tray-missing"},
  };
  for (const auto& c : cases) {
    QueueState state;
    state.found = true;
    state.stopped = true;
    state.message = c.message;
    state.reasons = c.reasons;
    EXPECT_EQ(WaitingNoticeOf(QString::fromLatin1(c.name), state),
              QStringLiteral("Pagina in attesa nella coda della stampante \"Ufficio\", ferma") +
                  QString::fromLatin1(c.why))
        << c.message << " / " << c.reasons;
  }
}

}  // namespace
}  // namespace vorta::test
