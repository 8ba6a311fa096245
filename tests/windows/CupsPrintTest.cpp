// Printing through a real CUPS: a private scheduler with file queues. The whole program under
// X presses "&Stampa" on the default queue and the page, in its colours, is read back from the
// queue's file; in this process, a queue that refuses the page, a stopped printer and a printer
// chosen in "Set&up".
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>

#include "DialogSteps.h"
#include "printing/SystemPrinter.h"
#include "support/ModalDriver.h"
#include "support/ProgramCopy.h"
#include "support/VortaFixture.h"
#include "support/X11Helpers.h"
#include "windows/PrintDialog.h"
#include "windows/PrintTestSupport.h"
#include "windows/PrivateCups.h"

namespace vorta::test {
namespace {

// Gives the window the keyboard and types keys into it.
bool KeysTo(const QString& window, const QString& keys) {
  return RunTool(QStringLiteral("xdotool"),
                 {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}, 15000) &&
         RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}, 15000);
}

bool WaitForFile(const QString& file_name) {
  return QTest::qWaitFor([&] { return QFileInfo(file_name).size() > 0; }, 30000);
}

class CupsPrinting : public VortaFixture {
 protected:
  // One scheduler for the suite; the process's own CUPS calls go to it from the first on.
  static void SetUpTestSuite() {
    cups_ = new PrivateCups;
    if (cups_->Start()) qputenv("CUPS_SERVER", QFile::encodeName(cups_->Socket()));
  }
  static void TearDownTestSuite() {
    delete cups_;
    cups_ = nullptr;
  }
  void SetUp() override {
    VortaFixture::SetUp();
    if (!cups_->Why().isEmpty())
      GTEST_SKIP() << "cupsd cannot run here: " << cups_->Why().toStdString();
    queue_ = QStringLiteral("Vorta-") +
             QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    ASSERT_TRUE(cups_->AddFileQueue(queue_, true)) << cups_->Log().toStdString();
  }

  // A print dialog on printer, as the main window opens it, with step run on it; the dialog is
  // closed afterwards if the step left it open.
  void RunDialog(MainWindow& form, SystemPrinter& printer,
                 std::function<void(vorta::PrintDialog&)> step) {
    vorta::PrintDialog dialog(form, printer);
    ModalDriver driver;
    driver.Then(On<vorta::PrintDialog>([&](vorta::PrintDialog& d) {
      step(d);
      still_open_ = d.isVisible();
      if (still_open_) d.close();
    }));
    dialog.exec();
    EXPECT_EQ(driver.Pending(), 0);
  }
  void PressStampa(MainWindow& form, SystemPrinter& printer) {
    RunDialog(form, printer, [](vorta::PrintDialog& d) { d.BtnStampa->click(); });
  }

  static PrivateCups* cups_;
  QString queue_;
  bool still_open_ = false;
};

PrivateCups* CupsPrinting::cups_ = nullptr;

// The program as a user runs it, under X, on a machine whose only printer is the queue.
TEST_F(CupsPrinting, RealProgramPrintsThePageThroughCups) {
  const QString program = CopyProgram(dir_, QStringLiteral("Vorta.Exe"));
  ASSERT_FALSE(program.isEmpty());
  QProcessEnvironment environment = cups_->Environment();
  environment.insert(QStringLiteral("HOME"), DirPath());
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  QProcess vorta;
  vorta.setProcessEnvironment(environment);
  vorta.start(program, {});
  ASSERT_TRUE(vorta.waitForStarted());

  const QString main_window = WaitForWindow(QStringLiteral("^Vorta: "));
  ASSERT_FALSE(main_window.isEmpty()) << "no main window";
  ASSERT_TRUE(KeysTo(main_window, QStringLiteral("alt+s")));
  const QString dialog = WaitForWindow(QStringLiteral("^Stampa$"));
  ASSERT_FALSE(dialog.isEmpty()) << "no print dialog";
  ASSERT_TRUE(KeysTo(dialog, QStringLiteral("alt+s")));

  const QString printed = cups_->OutputOf(queue_);
  ASSERT_TRUE(WaitForFile(printed)) << cups_->Log().toStdString();
  EXPECT_TRUE(cups_->WaitUntilIdle(queue_));
  // xdotool finds no window: the dialog has closed.
  EXPECT_TRUE(FindWindow(QStringLiteral("^Stampa$")).isEmpty()) << "the dialog did not close";
  KeysTo(main_window, QStringLiteral("Escape"));
  if (!vorta.waitForFinished(10000)) vorta.kill();

  // The queue's default paper in landscape, 300 device pixels to the inch.
  const QImage page = RasterisePdf(printed);
  ASSERT_FALSE(page.isNull());
  ASSERT_GT(page.width(), page.height());
  const double width = page.width();
  const double height = page.height();
  // Z = 1: the near boundary row (Y = -2) lies on the origin's row, from X = -2 to X = 2, and
  // nothing lies left of its start. It is the perimeter, in its red: the default queue, which has
  // no driver and so would be taken for a grey one, prints the colours asked for.
  const int row = qRound(height / 1.8);
  const int first = qRound(width / 1.9 + (-2 - 2 / (width / height)) * 100);
  EXPECT_GT(InkIn(page, QRect(first - 2, row - 1, 405, 3)), 395);
  EXPECT_GT(RedIn(page, QRect(first - 2, row - 1, 405, 3)), 395);
  EXPECT_EQ(InkIn(page, QRect(0, 100, first - 3, static_cast<int>(height))), 0);
  // The caption "Z = 1" at the top, centred.
  EXPECT_GT(InkIn(page, QRect(static_cast<int>(width) / 2 - 60, 0, 120, 60)), 50);
  EXPECT_EQ(InkIn(page, QRect(0, 0, static_cast<int>(width) / 2 - 200, 100)), 0);
}

// A queue that refuses jobs: its message through the error handler, the dialog stays open.
TEST_F(CupsPrinting, RefusingQueueIsReportedAndTheDialogStaysOpen) {
  ASSERT_TRUE(cups_->Tool(QStringLiteral("cupsreject"), {queue_}));
  MainWindow& form = Start();
  SystemPrinter printer(DefaultPdfFile());
  ASSERT_EQ(printer.Printer().printerName(), queue_);
  PressStampa(form, printer);
  ASSERT_EQ(messages_.texts.size(), 1);
  EXPECT_TRUE(messages_.texts[0].contains(queue_)) << messages_.texts[0].toStdString();
  EXPECT_TRUE(still_open_);
  EXPECT_TRUE(form.StatusText().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(cups_->OutputOf(queue_)));
}

// A printer stopped (out of paper, say) takes the page into its queue: the dialog closes as for
// a printed page, and the status bar says where the page waits and why (the printer's message,
// else its state's reasons in words). Once the printer goes again, the page comes out.
TEST_F(CupsPrinting, StoppedPrinterHoldsThePageAndSaysWhy) {
  const struct {
    QStringList disable;
    QString why;
  } stops[] = {
      {{QStringLiteral("-r"), QStringLiteral("Carta esaurita")}, QStringLiteral("Carta esaurita")},
      {{}, QStringLiteral("sospesa")}};
  MainWindow& form = Start();
  SystemPrinter printer(DefaultPdfFile());
  for (const auto& stop : stops) {
    SCOPED_TRACE(stop.why.toStdString());
    QFile::remove(cups_->OutputOf(queue_));
    ASSERT_TRUE(cups_->Tool(QStringLiteral("cupsdisable"), stop.disable + QStringList{queue_}));
    PressStampa(form, printer);
    EXPECT_TRUE(messages_.texts.isEmpty()) << messages_.texts.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(still_open_);
    EXPECT_EQ(form.StatusText(), QStringLiteral("Pagina in attesa nella coda della stampante \"") +
                                     queue_ + QStringLiteral("\", ferma: ") + stop.why);
    QString jobs;
    ASSERT_TRUE(cups_->Tool(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue_}, &jobs));
    EXPECT_TRUE(jobs.contains(queue_)) << jobs.toStdString();
    ASSERT_TRUE(cups_->Tool(QStringLiteral("cupsenable"), {queue_}));
    EXPECT_TRUE(WaitForFile(cups_->OutputOf(queue_)));
    EXPECT_TRUE(cups_->WaitUntilIdle(queue_));
  }
}

TEST_F(CupsPrinting, PrinterChosenInSetupIsUsedInLandscape) {
  const QString other = queue_ + QStringLiteral("-Other");
  ASSERT_TRUE(cups_->AddFileQueue(other, false));
  MainWindow& form = Start();
  SystemPrinter printer(DefaultPdfFile());
  RunDialog(form, printer, [&](vorta::PrintDialog& d) {
    ModalDriver setup;
    setup.Then([&](QWidget* modal) {
      auto* printers = modal->findChild<QComboBox*>(QStringLiteral("printers"));
      const int index = printers != nullptr ? printers->findText(other) : -1;
      EXPECT_GE(index, 0) << "the set-up dialog does not offer " << other.toStdString();
      if (index >= 0) printers->setCurrentIndex(index);
      static_cast<QDialog*>(modal)->accept();
    });
    d.BtnSetup->click();
    EXPECT_EQ(setup.Pending(), 0);
    d.BtnStampa->click();
  });
  EXPECT_TRUE(messages_.texts.isEmpty()) << messages_.texts.join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(WaitForFile(cups_->OutputOf(other)));
  EXPECT_TRUE(cups_->WaitUntilIdle(other));
  EXPECT_FALSE(QFileInfo::exists(cups_->OutputOf(queue_)));
  const QImage page = RasterisePdf(cups_->OutputOf(other));
  EXPECT_GT(page.width(), page.height());
}

}  // namespace
}  // namespace vorta::test
