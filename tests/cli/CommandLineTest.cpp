// The command line of the real program, run with no display at all: renders that equal the
// window's drawing and the print dialog's page, explanations of the worked examples, every error
// with its exit status, and the files it must leave alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "printing/PrintModule.h"
#include "support/AsOrdinaryUser.h"
#include "support/CaseName.h"
#include "support/ModalDriver.h"
#include "support/NamedCasePrinter.h"
#include "support/PrintLoadProbe.h"
#include "support/ProgramCopy.h"
#include "support/ProgramRun.h"
#include "support/SettingsFileForms.h"
#include "support/StartSign.h"
#include "support/TempDir.h"
#include "support/VortaFixture.h"
#include "widgets/CapsLineEdit.h"
#include "widgets/DrawingSurfaces.h"
#include "windows/DialogSteps.h"
#include "windows/PrintDialog.h"
#include "windows/PrintTestSupport.h"

namespace vorta::test {
namespace {

struct Outcome {
  int status = -1;
  QString out;
  QString err;
};

// The program in the fixture's program directory, so that its Vorta.Ini is the fixture's.
class CommandLine : public VortaFixture {
 protected:
  void SetUp() override {
    VortaFixture::SetUp();
    ASSERT_FALSE(CopyProgram(dir_, QStringLiteral("Vorta.Exe")).isEmpty());
    // No printer of this machine is ever asked about.
    qputenv("CUPS_SERVER", QFile::encodeName(dir_.filePath(QStringLiteral("no-cups.sock"))));
  }

  QString Exe() const { return dir_.filePath(QStringLiteral("Vorta.Exe")); }
  QString File(const QString& name) const { return dir_.filePath(name); }

  // Runs the program with no display: no X server, no Wayland, and a platform named that would
  // need one; with the print probe in probe_mode when one is named.
  Outcome Run(const QStringList& arguments, const QString& program = QString(),
              const QString& probe_mode = QString()) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!probe_mode.isEmpty()) AddPrintProbe(environment, probe_mode);
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"}) {
      environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("HOME"), DirPath());
    environment.insert(QStringLiteral("CUPS_SERVER"), File(QStringLiteral("no-cups.sock")));
    QProcess vorta;
    vorta.setProcessEnvironment(environment);
    vorta.start(program.isEmpty() ? Exe() : program, arguments);
    Outcome outcome;
    if (!vorta.waitForFinished(60000)) {
      vorta.kill();
      vorta.waitForFinished();
      return outcome;
    }
    outcome.status = vorta.exitStatus() == QProcess::NormalExit ? vorta.exitCode() : -1;
    outcome.out = QString::fromUtf8(vorta.readAllStandardOutput());
    outcome.err = QString::fromUtf8(vorta.readAllStandardError());
    return outcome;
  }
};

struct PictureCase {
  const char* name;
  QStringList ini;        // beside a 640 x 480 window
  QStringList arguments;  // after --render FILE
  const char* typed;      // typed into the window's shown formula panel, or nullptr
};

class RenderLikeTheWindow : public CommandLine,
                            public ::testing::WithParamInterface<PictureCase> {};

// The picture of a render is the one the window keeps after drawing at the same outer size.
TEST_P(RenderLikeTheWindow, PixelForPixel) {
  const PictureCase& c = GetParam();
  QStringList ini = {QStringLiteral("[PRINCIPALE]"), QStringLiteral("Width=640"),
                     QStringLiteral("Height=480")};
  ini << c.ini;
  WriteIni(ini);
  const std::string ini_before = ReadIni();
  const QString out = File(QStringLiteral("surface.png"));
  const Outcome run = Run(QStringList{QStringLiteral("--render"), out} + c.arguments);
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty());
  EXPECT_EQ(ReadIni(), ini_before);

  // The render's window has no frame; the test platform would give this one a thin frame.
  MainWindow& form = Create();
  form.setWindowFlag(Qt::FramelessWindowHint);
  form.show();
  ASSERT_TRUE(WaitForCommands(1));
  ASSERT_EQ(form.frameGeometry().size(), QSize(640, 480));
  if (c.typed != nullptr) {
    form.BtnEditaClick();
    form.formula_field->setText(QString::fromLatin1(c.typed));
    form.BtnDisegna->click();
  }
  ASSERT_TRUE(WaitForPicture(form));
  const QImage window = form.picture->Picture().convertToFormat(QImage::Format_RGB32);
  const QImage rendered = QImage(out).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(rendered.size(), window.size());
  EXPECT_EQ(rendered, window);
}

// Below the window's minimum size a render draws what a window asked for that size shows: the
// window keeps its minimum width, and the picture is laid out for the size the window has.
TEST_F(CommandLine, ASizeBelowTheWindowsMinimumIsDrawnAsTheWindowDoes) {
  WriteIni(
      {QStringLiteral("[PRINCIPALE]"), QStringLiteral("Width=300"), QStringLiteral("Height=200")});
  const QString stored = File(QStringLiteral("stored.png"));
  const QString sized = File(QStringLiteral("sized.png"));
  ASSERT_EQ(Run({QStringLiteral("--render"), stored}).status, 0);
  ASSERT_EQ(
      Run({QStringLiteral("--render"), sized, QStringLiteral("--size"), QStringLiteral("300x200")})
          .status,
      0);

  MainWindow& form = Create();
  form.setWindowFlag(Qt::FramelessWindowHint);
  form.show();
  ASSERT_TRUE(WaitForCommands(1));
  ASSERT_TRUE(WaitForPicture(form));
  EXPECT_GT(form.width(), 300);  // its minimum
  const QImage window = form.picture->Picture().convertToFormat(QImage::Format_RGB32);
  for (const QString& file : {stored, sized}) {
    const QImage rendered = QImage(file).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(rendered.size(), window.size()) << file.toStdString();
    EXPECT_EQ(rendered, window) << file.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderLikeTheWindow,
    ::testing::Values(
        PictureCase{"Defaults", {}, {}, nullptr},
        // Colours of its own, another place and size, and an archived formula in small letters.
        PictureCase{"ArchivedFormulaAndOwnColours",
                    {QStringLiteral("[OPZIONI]"), QStringLiteral("Colore Superficie=16711680"),
                     QStringLiteral("Colore Perimetro=32768"),
                     QStringLiteral("Colore Sfondo=12632256"), QStringLiteral("Grandezza=70"),
                     QStringLiteral("PosizioneX=2,5"), QStringLiteral("SpazioY=0,2"),
                     QStringLiteral("[FUNZIONI]"), QStringLiteral("FunMem=3"),
                     QStringLiteral("FunMemForm= Z = sin(x)*y"), QStringLiteral("Memoria=0")},
                    {},
                    nullptr},
        PictureCase{"BuiltinFromTheList",
                    {QStringLiteral("[FUNZIONI]"), QStringLiteral("FunMem=11"),
                     QStringLiteral("Memoria=1")},
                    {QStringLiteral("--builtin"), QStringLiteral("12")},
                    nullptr},
        // A typed formula is drawn below the shown formula panel; small letters become capitals.
        PictureCase{"TypedFormula",
                    {},
                    {QStringLiteral("--formula"), QStringLiteral("cos(x*y)*2")},
                    "cos(x*y)*2"}),
    CaseName());

TEST_F(CommandLine, SizeAndSettingsFileAreTheOnesNamed) {
  const QString settings = File(QStringLiteral("altre.ini"));
  WriteBytes(settings.toStdString(), "[OPZIONI]\r\nColore Sfondo=255\r\n");
  const QString out = File(QStringLiteral("big.png"));
  const Outcome run = Run({QStringLiteral("--render"), out, QStringLiteral("--size"),
                           QStringLiteral("900x700"), QStringLiteral("--settings"), settings});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  const QImage picture(out);
  EXPECT_EQ(picture.width(), 900);
  EXPECT_LT(picture.height(), 700);
  EXPECT_GT(picture.height(), 600);
  EXPECT_EQ(picture.pixel(1, 1), qRgb(255, 0, 0));  // the named file's background
  // The program's own settings file was neither read for it nor made.
  EXPECT_FALSE(QFile::exists(IniPath()));
}

// A settings file as other editors save it gives its stored background all the same.
TEST_F(CommandLine, EveryFormOfSettingsFileGivesItsBackground) {
  const QString out = File(QStringLiteral("surface.png"));
  for (const SettingsFileForm& form : kSettingsFileForms) {
    SCOPED_TRACE(form.name);
    const std::string ini = form.Of({"[OPZIONI]", "Colore Sfondo=255"});
    WriteBytes(IniPath().toStdString(), ini);
    const Outcome run = Run({QStringLiteral("--render"), out});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(QImage(out).pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(ReadIni(), ini);
  }
}

// A program folder the user cannot write, as an installed one: the program's own settings are
// the ones in his data folder; with no HOME to find that folder the render says so and stops.
TEST_F(CommandLine, AProgramFolderTheUserCannotWriteHasItsSettingsInHisDataFolder) {
  const std::string home = File(QStringLiteral("home")).toStdString();
  const std::string data = home + "/.local/share/vorta";
  std::filesystem::create_directories(data);
  WriteBytes(data + "/Vorta.Ini", "[OPZIONI]\r\nColore Sfondo=255\r\n");
  if (geteuid() == 0) {
    ASSERT_EQ(chown(home.c_str(), kNobody, kNobody), 0);
  }
  ASSERT_EQ(chmod(DirPath().toLocal8Bit().constData(), 0555), 0);
  const std::string out = home + "/surface.png";
  const std::string log = home + "/log";
  // True when the render ended with status; its output is then in log.
  const auto render = [&](const std::vector<std::string>& environment, int status,
                          std::string& error) {
    return RunAsOrdinaryUser(
        [&] {
          const int ended = RunProgram(Exe().toStdString(), {"--render", out}, environment, log);
          if (ended != status) throw std::runtime_error("status " + std::to_string(ended));
        },
        error);
  };
  std::string error;
  const bool drawn =
      render({"HOME=" + home, "QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + home}, 0, error);
  const std::string drawn_log = ReadBytes(log);
  std::string refusal;
  const bool refused = render({"QT_QPA_PLATFORM=offscreen"}, 1, refusal);
  const std::string refused_log = ReadBytes(log);
  chmod(DirPath().toLocal8Bit().constData(), 0700);

  EXPECT_TRUE(drawn) << error << "\n" << drawn_log;
  EXPECT_EQ(QImage(QString::fromStdString(out)).pixel(1, 1), qRgb(255, 0, 0));
  EXPECT_FALSE(QFile::exists(IniPath()));
  EXPECT_TRUE(refused) << refusal << "\n" << refused_log;
  EXPECT_EQ(refused_log, "Vorta: Unable to keep Vorta.Ini and Vorta.Dat in " +
                             DirPath().toStdString() +
                             ": the folder cannot be written to, and HOME is not set\n");
}

// A PDF file gets the page the print dialog prints with "Titolo" checked.
TEST_F(CommandLine, PdfIsThePrintedPage) {
  WriteIni({QStringLiteral("[FUNZIONI]"), QStringLiteral("FunMem=4"),
            QStringLiteral("FunMemForm= Z = X*Y"), QStringLiteral("Memoria=1")});
  const QString out = File(QStringLiteral("surface.pdf"));
  const Outcome run = Run({QStringLiteral("--render"), out});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_TRUE(PdfInfo(out).contains(QStringLiteral("792 x 612 pts (letter)")));

  MainWindow& form = Start();
  const QString printed = File(QStringLiteral("printed.pdf"));
  auto printer = LetterPdfPrinter(printed);
  vorta::PrintDialog dialog(form, *printer);
  ModalDriver driver;
  driver.Then(On<vorta::PrintDialog>([](vorta::PrintDialog& d) { d.BtnStampa->click(); }));
  dialog.exec();
  const QImage page = RasterisePdf(printed);
  ASSERT_EQ(page.size(), QSize(3300, 2550));
  EXPECT_EQ(RasterisePdf(out), page);
}

// A picture loads none of the printing libraries; a page loads them, from the module beside the
// program.
TEST_F(CommandLine, OnlyAPageLoadsThePrintingLibraries) {
  for (const char* name : {"surface.png", "surface.pdf"}) {
    SCOPED_TRACE(name);
    const Outcome run = Run({QStringLiteral("--render"), File(QString::fromLatin1(name))},
                            QString(), QStringLiteral("exit"));
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const std::optional<QStringList> loaded = PrintLibrariesAt(run.out, QStringLiteral("exit"));
    ASSERT_TRUE(loaded) << run.out.toStdString();
    if (QString::fromLatin1(name).endsWith(QLatin1String(".png"))) {
      EXPECT_EQ(*loaded, QStringList());
    } else {
      for (const char* library : {"libQt6PrintSupport.so", "libcups.so", "vorta-printing.so"}) {
        EXPECT_FALSE(loaded->filter(QLatin1String(library)).isEmpty()) << library;
      }
    }
  }
}

// What stands beside a copy of the program in place of its printing module, and what a page
// then says.
struct BrokenModuleCase : NamedCase<BrokenModuleCase> {
  const char* copied;   // the file copied there as the module
  const char* written;  // else the text written there as the module; neither: nothing there
  const char* message;  // after "La stampa non è disponibile: ", %1 the module's path
};

class BrokenPrintModule : public CommandLine,
                          public ::testing::WithParamInterface<BrokenModuleCase> {};

// Without a working printing module the program still draws pictures, but a page ends with
// status 1 and says why, and an earlier file stays as it was.
TEST_P(BrokenPrintModule, PdfSaysWhyAndKeepsTheEarlierFile) {
  const BrokenModuleCase& c = GetParam();
  const QTemporaryDir bare;
  const QString program = CopyProgram(bare, QStringLiteral("Vorta.Exe"), PrintModuleCopy::kLeftOut);
  ASSERT_FALSE(program.isEmpty());
  const QString module = bare.filePath(QString::fromLatin1(kPrintModuleFile));
  if (c.copied != nullptr) ASSERT_TRUE(QFile::copy(QString::fromLatin1(c.copied), module));
  if (c.written != nullptr) WriteBytes(module.toStdString(), c.written);
  const QString picture = File(QStringLiteral("surface.png"));
  const Outcome drawn = Run({QStringLiteral("--render"), picture}, program);
  ASSERT_EQ(drawn.status, 0) << drawn.err.toStdString();
  EXPECT_FALSE(QImage(picture).isNull());

  const QString page = File(QStringLiteral("surface.pdf"));
  WriteBytes(page.toStdString(), "earlier");
  const Outcome run = Run({QStringLiteral("--render"), page}, program);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, QStringLiteral("Vorta: La stampa non \u00E8 disponibile: ") +
                         QString::fromUtf8(c.message).arg(module) + QLatin1Char('\n'));
  EXPECT_EQ(ReadBytes(page.toStdString()), "earlier");
  EXPECT_EQ(QDir(DirPath()).entryList({QStringLiteral("surface.pdf*")}, QDir::Files),
            QStringList{QStringLiteral("surface.pdf")});
}

INSTANTIATE_TEST_SUITE_P(
    Modules, BrokenPrintModule,
    ::testing::Values(BrokenModuleCase{"Missing", nullptr, nullptr, "manca il file %1."},
                      BrokenModuleCase{"NoLibrary", nullptr, "not a library\n",
                                       "impossibile caricare %1 (file too short)."},
                      // A library of the build, the print probe, without the module's entry.
                      BrokenModuleCase{"AnotherLibrary", VORTA_PRINT_PROBE, nullptr,
                                       "%1 \u00E8 di un'altra versione del programma."}),
    CaseName());

// The page's title names the formula drawn on it, as the print dialog's does.
TEST_F(CommandLine, PdfTitleIsTheFormulaDrawn) {
  WriteIni({QStringLiteral("[FUNZIONI]"), QStringLiteral("FunMem=4"),
            QStringLiteral("FunMemForm= Z = SIN(X*Y)*2"), QStringLiteral("Memoria=1")});
  const struct {
    QStringList arguments;
    const char* title;
  } cases[] = {{{QStringLiteral("--formula"), QStringLiteral("cos(x)+y")}, "Z = COS(X)+Y"},
               {{QStringLiteral("--builtin"), QStringLiteral("9")}, "Z = Cos(X*Y)"},
               {{}, "Z = SIN(X*Y)*2"}};
  for (const auto& c : cases) {
    const QString out = File(QStringLiteral("page.pdf"));
    const Outcome run = Run(QStringList{QStringLiteral("--render"), out} + c.arguments);
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(PdfText(out).trimmed(), QString::fromLatin1(c.title));
  }
}

// A drawing that a failing point ends early is still written, as far as it came; the status and
// stderr say where and why, in the words of --explain.
TEST_F(CommandLine, FailingPointIsReportedWithAStatusOfItsOwn) {
  const struct {
    const char* file;
    const char* formula;
    const char* point;
  } cases[] = {
      {"sqrt.png", "SQRT(X)",
       "Nel punto X = -2; Y = -2 il calcolo fallisce: operazione non valida (Invalid floating "
       "point operation)."},
      {"quotient.pdf", "1/(X-Y)",
       "Nel punto X = -2; Y = -2 il calcolo fallisce: divisione per "
       "zero (Floating point division by zero)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    const QString out = File(QString::fromLatin1(c.file));
    const Outcome run = Run({QStringLiteral("--render"), out, QStringLiteral("--formula"),
                             QString::fromLatin1(c.formula)});
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(run.err.contains(QStringLiteral("il disegno si ferma al primo punto che fallisce")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.point))) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    if (out.endsWith(QStringLiteral(".pdf"))) {
      EXPECT_EQ(PdfText(out).trimmed(), QStringLiteral("Z = ") + c.formula);
    } else {
      EXPECT_FALSE(QImage(out).isNull());
    }
  }
  // --explain says the same of that point.
  const Outcome explained = Run({QStringLiteral("--explain"), QStringLiteral("SQRT(X)"),
                                 QStringLiteral("--at"), QStringLiteral("-2;-2")});
  EXPECT_TRUE(explained.out.contains(QString::fromLatin1(cases[0].point)))
      << explained.out.toStdString();
}

struct ExplainCase {
  const char* name;
  QStringList arguments;  // after --explain
  const char* reading;
  const char* value;  // the line of the point
};

class Explaining : public CommandLine, public ::testing::WithParamInterface<ExplainCase> {};

// The worked examples of the formula language, at their points.
TEST_P(Explaining, GivesTheReadingAndTheValue) {
  const ExplainCase& c = GetParam();
  const Outcome run = Run(QStringList{QStringLiteral("--explain")} + c.arguments);
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
  const QStringList lines = run.out.split(QLatin1Char('\n'));
  EXPECT_TRUE(lines.contains(QStringLiteral("Lettura:      ") + QString::fromUtf8(c.reading)))
      << run.out.toStdString();
  EXPECT_TRUE(lines.contains(QString::fromUtf8(c.value))) << run.out.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, Explaining,
    ::testing::Values(
        ExplainCase{"NoPrecedence",
                    {QStringLiteral("X*Y+X/2"), QStringLiteral("--at"), QStringLiteral("2,1")},
                    "X*(Y+(X/2))",
                    "Nel punto X = 2; Y = 1 il valore è 4."},
        ExplainCase{"ParenthesesRestore",
                    {QStringLiteral("(X*Y)+(X/2)"), QStringLiteral("--at"), QStringLiteral("2,1")},
                    "(X*Y)+(X/2)",
                    "Nel punto X = 2; Y = 1 il valore è 3."},
        ExplainCase{
            "CatalogueEntryTwo",
            {QStringLiteral("2*SIN(X)+SIN(Y)"), QStringLiteral("--at"), QStringLiteral("0;1")},
            "2*(SIN(X)+SIN(Y))",
            "Nel punto X = 0; Y = 1 il valore è 1,682942."},
        ExplainCase{"CosTimesGroup",
                    {QStringLiteral("COS(X*Y)*(X)"), QStringLiteral("--at"), QStringLiteral("2,0")},
                    "COS(X*Y)*X",
                    "Nel punto X = 2; Y = 0 il valore è 2."},
        ExplainCase{"TimesSum",
                    {QStringLiteral("X*2+1"), QStringLiteral("--at"), QStringLiteral("2,1")},
                    "X*(2+1)",
                    "Nel punto X = 2; Y = 1 il valore è 6."},
        ExplainCase{"TimesDifference",
                    {QStringLiteral("X*Y-2"), QStringLiteral("--at"), QStringLiteral("2,1")},
                    "X*(Y-2)",
                    "Nel punto X = 2; Y = 1 il valore è -2."},
        ExplainCase{"MinusChain",
                    {QStringLiteral("X-Y-1"), QStringLiteral("--at"), QStringLiteral("2,1")},
                    "X-(Y-1)",
                    "Nel punto X = 2; Y = 1 il valore è 2."},
        ExplainCase{"DivideChain",
                    {QStringLiteral("X/Y/2"), QStringLiteral("--at"), QStringLiteral("2,1")},
                    "X/(Y/2)",
                    "Nel punto X = 2; Y = 1 il valore è 4."},
        ExplainCase{"LeadingMinus",
                    {QStringLiteral("-X"), QStringLiteral("--at"), QStringLiteral("2,1")},
                    "0-X",
                    "Nel punto X = 2; Y = 1 il valore è -2."},
        ExplainCase{"MinusAfterTimes",
                    {QStringLiteral("X*-Y"), QStringLiteral("--at"), QStringLiteral("2,1")},
                    "X*(0-Y)",
                    "Nel punto X = 2; Y = 1 il valore è -2."},
        // The default point, small letters, decimal points.
        ExplainCase{"DefaultPoint",
                    {QStringLiteral("x*y")},
                    "X*Y",
                    "Nel punto X = 0,3; Y = 0,7 il valore è 0,21."},
        ExplainCase{"DecimalPoints",
                    {QStringLiteral("X+Y"), QStringLiteral("--at"), QStringLiteral("0.5,0.25")},
                    "X+Y",
                    "Nel punto X = 0,5; Y = 0,25 il valore è 0,75."},
        ExplainCase{"DecimalCommas",
                    {QStringLiteral("X+Y"), QStringLiteral("--at"), QStringLiteral("0,5,0,25")},
                    "X+Y",
                    "Nel punto X = 0,5; Y = 0,25 il valore è 0,75."},
        ExplainCase{"FailureByName",
                    {QStringLiteral("X/Y"), QStringLiteral("--at"), QStringLiteral("2,0")},
                    "X/Y",
                    "Nel punto X = 2; Y = 0 il calcolo fallisce: divisione per zero (Floating "
                    "point division by zero)."}),
    CaseName());

TEST_F(CommandLine, ExplainSaysThatASecondTermReplacesTheFirst) {
  const Outcome run = Run({QStringLiteral("--explain"), QStringLiteral("2X")});
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.contains(QStringLiteral("Lettura:      X\n")));
  EXPECT_TRUE(run.out.contains(QStringLiteral("il secondo termine prende il posto del primo")))
      << run.out.toStdString();
  const Outcome wrong = Run({QStringLiteral("--explain"), QStringLiteral("X^2")});
  EXPECT_TRUE(wrong.out.contains(QStringLiteral("Validazione:  rifiutata")));
}

TEST_F(CommandLine, HelpAndVersion) {
  const Outcome help = Run({QStringLiteral("--help")});
  EXPECT_EQ(help.status, 0);
  for (const char* option : {"--render", "--explain", "--builtin", "--formula", "--size",
                             "--settings", "--at", "--version"}) {
    EXPECT_TRUE(help.out.contains(QString::fromLatin1(option))) << option;
  }
  EXPECT_TRUE(help.out.contains(QStringLiteral("Stato di uscita: 0 fatto")));
  EXPECT_TRUE(help.out.contains(QStringLiteral("3 file scritto ma disegno fermato")));
  const Outcome version = Run({QStringLiteral("--version")});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, QStringLiteral("Vorta 1.2\n"));
}

struct ErrorCase {
  const char* name;
  QStringList arguments;  // "{dir}" stands for the program directory
  int status;
  const char* message;  // part of what stderr says
};

class Errors : public CommandLine, public ::testing::WithParamInterface<ErrorCase> {};

// Wrong command lines end with 2, work that cannot be done with 1; stderr says why, stdout and
// the output file stay empty.
TEST_P(Errors, EndWithTheirStatusAndSayWhy) {
  const ErrorCase& c = GetParam();
  WriteBytes(File(QStringLiteral("bad.ini")).toStdString(), "[OPZIONI]\r\nGrandezza=molto\r\n");
  WriteBytes(File(QStringLiteral("steps.ini")).toStdString(), "[OPZIONI]\r\nDefinizioneX=0\r\n");
  QDir().mkpath(File(QStringLiteral("folder.png")));
  QStringList arguments;
  for (const QString& argument : c.arguments) {
    arguments << QString(argument).replace(QStringLiteral("{dir}"), DirPath());
  }
  const Outcome run = Run(arguments);
  EXPECT_EQ(run.status, c.status) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty());
  EXPECT_FALSE(QFile::exists(File(QStringLiteral("out.png"))));
  EXPECT_FALSE(QFile::exists(File(QStringLiteral("out.pdf"))));
}

const QString kOut = QStringLiteral("{dir}/out.png");

INSTANTIATE_TEST_SUITE_P(
    Cases, Errors,
    ::testing::Values(
        ErrorCase{"UnknownOption", {QStringLiteral("--draw")}, 2, "Opzione sconosciuta: --draw"},
        ErrorCase{"MissingValue", {QStringLiteral("--render")}, 2, "Manca il valore di --render"},
        ErrorCase{"TwiceTheSameOption",
                  {QStringLiteral("--render"), kOut, QStringLiteral("--size"),
                   QStringLiteral("10x10"), QStringLiteral("--size"), QStringLiteral("20x20")},
                  2,
                  "--size è data due volte"},
        ErrorCase{"NoCommand",
                  {QStringLiteral("--size"), QStringLiteral("10x10")},
                  2,
                  "Manca il comando"},
        ErrorCase{
            "RenderAndExplain",
            {QStringLiteral("--render"), kOut, QStringLiteral("--explain"), QStringLiteral("X")},
            2,
            "--render e --explain non vanno insieme"},
        ErrorCase{
            "BuiltinZero",
            {QStringLiteral("--render"), kOut, QStringLiteral("--builtin"), QStringLiteral("0")},
            2,
            "--builtin vuole un numero da 1 a 42, non '0'"},
        ErrorCase{
            "BuiltinBeyondTheList",
            {QStringLiteral("--render"), kOut, QStringLiteral("--builtin"), QStringLiteral("43")},
            2,
            "da 1 a 42"},
        ErrorCase{"BuiltinAndFormula",
                  {QStringLiteral("--render"), kOut, QStringLiteral("--builtin"),
                   QStringLiteral("2"), QStringLiteral("--formula"), QStringLiteral("X")},
                  2,
                  "--builtin e --formula non vanno insieme"},
        ErrorCase{"PointWithRender",
                  {QStringLiteral("--render"), kOut, QStringLiteral("--at"), QStringLiteral("1,2")},
                  2,
                  "--at vale solo con --explain"},
        ErrorCase{"SizeWithExplain",
                  {QStringLiteral("--explain"), QStringLiteral("X"), QStringLiteral("--size"),
                   QStringLiteral("10x10")},
                  2,
                  "--size vale solo con --render"},
        ErrorCase{"PointUnclear",
                  {QStringLiteral("--explain"), QStringLiteral("X"), QStringLiteral("--at"),
                   QStringLiteral("1,2,3")},
                  2,
                  "Il punto '1,2,3' non è valido"},
        ErrorCase{
            "SizeNotASize",
            {QStringLiteral("--render"), kOut, QStringLiteral("--size"), QStringLiteral("grande")},
            2,
            "La dimensione 'grande' non va"},
        ErrorCase{"SizeBeyondTheLimit",
                  {QStringLiteral("--render"), kOut, QStringLiteral("--size"),
                   QStringLiteral("10001x300")},
                  2,
                  "ciascuna da 1 a 10000"},
        ErrorCase{
            "SizeWithoutADrawingArea",
            {QStringLiteral("--render"), kOut, QStringLiteral("--size"), QStringLiteral("300x40")},
            2,
            "l'area di disegno della finestra resta vuota"},
        ErrorCase{"SizeForAPage",
                  {QStringLiteral("--render"), QStringLiteral("{dir}/out.pdf"),
                   QStringLiteral("--size"), QStringLiteral("300x300")},
                  2,
                  "--size vale per le immagini: una pagina PDF"},
        ErrorCase{
            "WrongFormula",
            {QStringLiteral("--render"), kOut, QStringLiteral("--formula"), QStringLiteral("X^2")},
            2,
            "ATTENZIONE!\nFormula non comprensibile o incorretta."},
        ErrorCase{"FileThatCannotBeWritten",
                  {QStringLiteral("--render"), QStringLiteral("{dir}/folder.png")},
                  1,
                  "Impossibile scrivere il file"},
        ErrorCase{"FolderThatIsMissing",
                  {QStringLiteral("--render"), QStringLiteral("{dir}/nowhere/out.png")},
                  1,
                  "nowhere/out.png: No such file or directory"},
        ErrorCase{"MissingSettingsFile",
                  {QStringLiteral("--render"), kOut, QStringLiteral("--settings"),
                   QStringLiteral("{dir}/none.ini")},
                  1,
                  "none.ini: No such file or directory"},
        ErrorCase{"SettingsWithAWrongNumber",
                  {QStringLiteral("--render"), kOut, QStringLiteral("--settings"),
                   QStringLiteral("{dir}/bad.ini")},
                  1,
                  "'molto' is not a valid floating point value"},
        ErrorCase{"StepsThatCannotAdvance",
                  {QStringLiteral("--render"), kOut, QStringLiteral("--settings"),
                   QStringLiteral("{dir}/steps.ini")},
                  1,
                  "DefinizioneX"}),
    CaseName());

// A render that fails leaves an earlier file as it was; one that works leaves nothing beside it.
TEST_F(CommandLine, OutputIsReplacedOnlyByACompletePicture) {
  const QString out = File(QStringLiteral("surface.png"));
  WriteBytes(out.toStdString(), "earlier");
  const Outcome wrong =
      Run({QStringLiteral("--render"), out, QStringLiteral("--formula"), QStringLiteral("X+(")});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(ReadBytes(out.toStdString()), "earlier");

  const Outcome run = Run({QStringLiteral("--render"), out});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  EXPECT_FALSE(QImage(out).isNull());
  QStringList files = QDir(DirPath()).entryList(QDir::Files | QDir::Hidden);
  files.sort();
  EXPECT_EQ(files, (QStringList{QStringLiteral("Vorta.Exe"), QStringLiteral("surface.png"),
                                QString::fromLatin1(kPrintModuleFile)}));
}

// A render killed on its way leaves its temporary file beside the target, never in the system's
// temporary folder; the next render of that file removes it, and leaves nothing of its own.
TEST_F(CommandLine, TheNextRenderRemovesWhatAKilledOneLeft) {
  const QTemporaryDir temporary;
  const QByteArray tmpdir = qgetenv("TMPDIR");
  qputenv("TMPDIR", QFile::encodeName(temporary.path()));
  const auto restore = qScopeGuard([&] { qputenv("TMPDIR", tmpdir); });
  for (const QString name : {QStringLiteral("surface.png"), QStringLiteral("surface.pdf")}) {
    SCOPED_TRACE(name.toStdString());
    const QString left = PlantStaleTemporary(DirPath(), name);
    ASSERT_FALSE(left.isEmpty());
    const QString live = File(name + QStringLiteral(".1.0.tmp"));  // process 1 always runs
    WriteBytes(live.toStdString(), "another run's");
    const Outcome run = Run({QStringLiteral("--render"), File(name)});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    QStringList files = QDir(DirPath()).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    EXPECT_EQ(files,
              (QStringList{QStringLiteral("Vorta.Exe"), name, name + QStringLiteral(".1.0.tmp"),
                           QString::fromLatin1(kPrintModuleFile)}));
    QFile::remove(live);
    QFile::remove(File(name));
  }
  // Qt's runtime folder, made when the environment names none, is all there is.
  EXPECT_EQ(QDir(temporary.path())
                .entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                .filter(QStringLiteral("vorta"), Qt::CaseInsensitive),
            QStringList());
}

// Another executable name ends at once, whatever the options, but a script hears of it: the
// window's silent end would let it believe that the picture was made.
TEST_F(CommandLine, OtherExecutableNameSaysThatNothingWasDone) {
  const QString other = CopyProgram(dir_, QStringLiteral("Vorta2.Exe"));
  ASSERT_FALSE(other.isEmpty());
  for (const QStringList& arguments :
       {QStringList{QStringLiteral("--render"), File(QStringLiteral("x.png"))},
        QStringList{QStringLiteral("--help")}}) {
    const Outcome run = Run(arguments, other);
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(QStringLiteral("deve chiamarsi Vorta.Exe")))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Vorta2.Exe"))) << run.err.toStdString();
  }
  EXPECT_FALSE(QFile::exists(File(QStringLiteral("x.png"))));
}

// What stands at the target decides what a render may do with it: a regular file of the user's
// is replaced whole, anything else is left as it is, with the reason and status 1.
struct TargetCase : NamedCase<TargetCase> {
  const char* make;  // what the test puts at {dir}/target.png first
  int status;
  const char* message;  // part of stderr
  bool replaced;        // the target is a PNG picture afterwards
};

class RenderTarget : public CommandLine, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(RenderTarget, IsReplacedOnlyWhenItIsARegularFileOfTheUsers) {
  const TargetCase& c = GetParam();
  const std::string target = File(QStringLiteral("target.png")).toStdString();
  const std::string make = c.make;
  if (make == "fifo") {
    ASSERT_EQ(mkfifo(target.c_str(), 0644), 0);
  } else if (make == "device") {
    if (geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
    ASSERT_EQ(mknod(target.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);  // a private full-like node
  } else if (make == "read-only") {
    WriteBytes(target, "earlier");
    ASSERT_EQ(chmod(target.c_str(), 0444), 0);
  } else if (make == "link") {
    WriteBytes(File(QStringLiteral("real.png")).toStdString(), "earlier");
    ASSERT_EQ(symlink("real.png", target.c_str()), 0);
  } else if (make == "folder") {
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(target)));
  }
  struct stat before;
  const bool existed = lstat(target.c_str(), &before) == 0;
  const Outcome run = Run({QStringLiteral("--render"), QString::fromStdString(target)});
  EXPECT_EQ(run.status, c.status) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
  struct stat after;
  ASSERT_EQ(lstat(target.c_str(), &after), 0);
  if (existed) EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << "the target's type";
  const QString picture =
      make == "link" ? File(QStringLiteral("real.png")) : QString::fromStdString(target);
  if (c.replaced) {
    EXPECT_FALSE(QImage(picture).isNull());
  } else if (make == "read-only") {
    EXPECT_EQ(ReadBytes(target), "earlier");
    chmod(target.c_str(), 0644);  // so that the folder can go
  }
  QStringList left = QDir(DirPath()).entryList(QDir::Files | QDir::Hidden | QDir::System);
  EXPECT_FALSE(left.join(u' ').contains(QStringLiteral(".tmp"))) << left.join(u' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Targets, RenderTarget,
    ::testing::Values(TargetCase{"Absent", "", 0, "", true},
                      TargetCase{"Fifo", "fifo", 1, "non \u00E8 un file regolare", false},
                      TargetCase{"DeviceNode", "device", 1, "non \u00E8 un file regolare", false},
                      TargetCase{"Folder", "folder", 1, "non \u00E8 un file regolare", false},
                      TargetCase{"ReadOnlyFile", "read-only", 1, "Permission denied", false},
                      // A link is written through: the file it names gets the picture.
                      TargetCase{"Link", "link", 0, "", true}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

// Arguments as a script gives them: file names of any bytes, -h, an option where a value
// belongs, kinds of picture by their names, the program's own settings file that cannot be read.
TEST_F(CommandLine, ArgumentsMeanWhatTheySay) {
  // A name that is no UTF-8 text still names its file (through a shell: QProcess passes text).
  const std::string raw = (QFile::encodeName(DirPath()) + "/caf\xe9.png").toStdString();
  const std::string command =
      "'" + Exe().toStdString() + "' --render '" + raw + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(access(raw.c_str(), F_OK), 0) << "the file of that very name";
  unlink(raw.c_str());  // the fixture's folder cannot remove a name that is no UTF-8 text

  const Outcome help = Run({QStringLiteral("-h")});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.contains(QStringLiteral("--render"))) << help.out.toStdString();

  const Outcome missing = Run({QStringLiteral("--render"), QStringLiteral("--builtin")});
  EXPECT_EQ(missing.status, 2);
  EXPECT_TRUE(missing.err.contains(QStringLiteral("Manca il valore di --render")));
  EXPECT_FALSE(QFile::exists(File(QStringLiteral("--builtin"))));

  for (const auto& [name, magic] :
       {std::pair{"x.jpg", QByteArray("\xFF\xD8\xFF")}, std::pair{"x.bmp", QByteArray("BM")},
        std::pair{"x.ppm", QByteArray("P6")}}) {
    const Outcome run = Run({QStringLiteral("--render"), File(QLatin1String(name))});
    EXPECT_EQ(run.status, 0) << name << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << name << run.err.toStdString();  // no Qt chatter either
    EXPECT_TRUE(QByteArray::fromStdString(ReadBytes(File(QLatin1String(name)).toStdString()))
                    .startsWith(magic))
        << name;
  }
  const Outcome unknown = Run({QStringLiteral("--render"), File(QStringLiteral("x.txt"))});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_TRUE(unknown.err.contains(QStringLiteral(".png, .pdf, .jpg")))
      << unknown.err.toStdString();
  EXPECT_FALSE(QFile::exists(File(QStringLiteral("x.txt"))));

  // A formula's text never drives the terminal, and a character beyond Latin-1 is named.
  const Outcome explained =
      Run({QStringLiteral("--explain"), QStringLiteral("X\x1b[2J+\x1b]0;t\x07\u20AC")});
  EXPECT_EQ(explained.status, 0);
  EXPECT_FALSE(explained.out.contains(QChar(0x1b))) << explained.out.toStdString();
  EXPECT_FALSE(explained.out.contains(QChar(0x07)));
  EXPECT_TRUE(explained.out.contains(QStringLiteral("X\\x1b[2J+\\x1b]0;T\\x07?")))
      << explained.out.toStdString();
  EXPECT_TRUE(explained.out.contains(QStringLiteral("U+20AC"))) << explained.out.toStdString();

  // The program's own settings, there but unreadable, are no excuse for drawing the defaults.
  QDir().mkpath(IniPath());
  const Outcome unreadable = Run({QStringLiteral("--render"), File(QStringLiteral("y.png"))});
  EXPECT_EQ(unreadable.status, 1);
  EXPECT_TRUE(unreadable.err.contains(QStringLiteral("Impossibile leggere il file delle "
                                                     "impostazioni ") +
                                      IniPath()))
      << unreadable.err.toStdString();
  EXPECT_FALSE(QFile::exists(File(QStringLiteral("y.png"))));
}

}  // namespace
}  // namespace vorta::test
