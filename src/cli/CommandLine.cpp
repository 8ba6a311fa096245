/*
 * Runs the program as a command instead of a window. RunCommandLine finds the program's folder,
 * has Parse turn the arguments into Options, and then prints a text or goes on to RunRender or
 * RunExplain. Values are checked only by the command that uses them. Wrong input travels as an
 * exception to the handlers in RunCommandLine, which print it to stderr and choose the exit
 * status.
 */
#include "cli/CommandLine.h"

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <optional>

#include "cli/CommandErrors.h"
#include "cli/Explain.h"
#include "cli/Render.h"
#include "formula/Arithmetic.h"
#include "formula/BuiltinCatalogue.h"
#include "settings/DataFolder.h"
#include "settings/FileError.h"
#include "settings/NumberText.h"
#include "settings/ProgramFolder.h"

namespace vorta {
namespace {

// The pieces are joined at compile time, so VORTA_VERSION must be defined as a string literal.
constexpr char kVersion[] = "Vorta " VORTA_VERSION "\n";

// The bytes are Latin-1: RunCommandLine decodes them so and Print writes UTF-8. A hex escape takes
// in every hex digit that follows it, so the blank after \xE8 also ends the escape. The limits 42
// and 10000 are plain text here and must agree with kBuiltinCount and kLargestSide.
const char kHelp[] =
    "Uso:\n"
    "  Vorta.Exe\n"
    "      apre la finestra del programma.\n"
    "  Vorta.Exe --render FILE [--builtin N | --formula TESTO] [--size LARGHEZZAxALTEZZA]\n"
    "            [--settings FILE]\n"
    "      disegna la superficie come la finestra e la scrive in FILE, un'immagine PNG; un FILE\n"
    "      che finisce in .pdf riceve la pagina che la stampa darebbe (Letter in orizzontale,\n"
    "      con il titolo). Non serve uno schermo e il file delle impostazioni non cambia.\n"
    "  Vorta.Exe --explain TESTO [--at X,Y]\n"
    "      mostra come il programma legge la formula TESTO, con tutte le parentesi, e il suo\n"
    "      valore nel punto (X, Y).\n"
    "  Vorta.Exe --help | --version\n"
    "\n"
    "Opzioni:\n"
    "  --builtin N       la funzione N (da 1 a 42) dell'elenco delle funzioni\n"
    "  --formula TESTO   una formula come nel campo formula (in maiuscolo, controllata)\n"
    "                    (senza --builtin e --formula: la funzione selezionata)\n"
    "  --size LxA        la dimensione esterna della finestra, da 1 a 10000 punti per lato\n"
    "                    (senza: quella memorizzata nelle impostazioni)\n"
    "  --settings FILE   le impostazioni da FILE invece che dal Vorta.Ini del programma (nella\n"
    "                    sua cartella, o in ~/.local/share/vorta se questa non \xE8 scrivibile)\n"
    "  --at X,Y          il punto, con la virgola decimale: 2,1 oppure 0,3;0,7 (senza: 0,3;0,7)\n"
    "\n"
    "Stato di uscita: 0 fatto, 1 non si \xE8 potuto fare, 2 riga di comando sbagliata,\n"
    "3 file scritto ma disegno fermato da un punto in cui il calcolo fallisce.\n";

// An empty optional means the option was not given; one given with an empty value still counts as
// given.
struct Options {
  bool help = false;
  bool version = false;
  std::optional<QString> render;
  std::optional<QString> explain;
  std::optional<QString> builtin;
  std::optional<QString> formula;
  std::optional<QString> size;
  std::optional<QString> settings;
  std::optional<QString> at;
  // The file names as given, byte for byte: a name that is no text of the locale still names
  // its file.
  std::string render_path;
  std::string settings_path;
};

// Writes UTF-8 whatever the locale, and flushes at once so that nothing waits in the buffer.
void Print(std::FILE* stream, const QString& text) {
  const QByteArray bytes = text.toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
  std::fflush(stream);
}

// Reads from left to right and throws WrongCommand at the first argument that does not fit. Which
// options go together is left to the callers.
Options Parse(int argc, char** argv) {
  Options options;
  // Member pointers let one loop fill whichever field an option names; a new option with a value
  // needs a field in Options and a row in the table.
  struct Valued {
    const char* name;
    std::optional<QString> Options::*field;
    std::string Options::*path;  // for a file name, its bytes
  };
  const Valued valued[] = {{"--render", &Options::render, &Options::render_path},
                           {"--explain", &Options::explain, nullptr},
                           {"--builtin", &Options::builtin, nullptr},
                           {"--formula", &Options::formula, nullptr},
                           {"--size", &Options::size, nullptr},
                           {"--settings", &Options::settings, &Options::settings_path},
                           {"--at", &Options::at, nullptr}};
  // An option where a value belongs is a missing value, not a value.
  const auto is_option = [&valued](const char* argument) {
    // Only exact known names count, so "--formula -X" takes "-X" as its formula, while "--render
    // --size" lacks a value.
    const QByteArray text(argument);
    if (text == "--help" || text == "-h" || text == "--version") return true;
    return std::any_of(std::begin(valued), std::end(valued),
                       [&text](const Valued& v) { return text == v.name; });
  };
  for (int i = 1; i < argc; ++i) {
    const QString argument = QString::fromLocal8Bit(argv[i]);
    if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
      options.help = true;
      continue;
    }
    if (argument == QLatin1String("--version")) {
      options.version = true;
      continue;
    }
    const Valued* option = nullptr;
    for (const Valued& v : valued) {
      if (argument == QLatin1String(v.name)) option = &v;
    }
    if (option == nullptr) {
      throw WrongCommand(QStringLiteral("Opzione sconosciuta: %1").arg(argument));
    }
    // A field already filled means a repeated option. --help and --version only set flags and may
    // be repeated.
    if (options.*(option->field)) {
      throw WrongCommand(QStringLiteral("L'opzione %1 \u00E8 data due volte.").arg(argument));
    }
    if (i + 1 >= argc || is_option(argv[i + 1])) {
      throw WrongCommand(QStringLiteral("Manca il valore di %1.").arg(argument));
    }
    // Steps onto the value, so that the loop does not read it as an option next.
    ++i;
    options.*(option->field) = QString::fromLocal8Bit(argv[i]);
    if (option->path != nullptr) options.*(option->path) = argv[i];
  }
  return options;
}

// An option that belongs to another command than the one given.
void Refuse(const std::optional<QString>& option, const char* name, const char* command) {
  if (option) {
    throw WrongCommand(QStringLiteral("L'opzione %1 vale solo con %2.")
                           .arg(QLatin1String(name), QLatin1String(command)));
  }
}

// The number stays counted from 1, as the user gives it; text that is no number and a number
// outside the list fail alike.
int BuiltinNumber(const QString& text) {
  const std::optional<int32_t> number = ParseInt32(text.toStdString());
  if (!number || *number < 1 || *number > static_cast<int32_t>(kBuiltinCount)) {
    throw WrongCommand(QStringLiteral("--builtin vuole un numero da 1 a 42, non '%1'.").arg(text));
  }
  return *number;
}

QSize OuterSize(const QString& text) {
  // Empty parts are kept so that "640xx480" makes three sides and is refused; dropping them would
  // let it pass as 640 by 480. A capital X separates too.
  const QStringList sides = text.split(QLatin1Char('x'), Qt::KeepEmptyParts, Qt::CaseInsensitive);
  std::optional<int32_t> width, height;
  // With any other count of sides both values stay empty, and the range test below refuses them.
  if (sides.size() == 2) {
    width = ParseInt32(sides[0].toStdString());
    height = ParseInt32(sides[1].toStdString());
  }
  auto in_range = [](const std::optional<int32_t>& side) {
    // The test for a value comes first, since an empty optional must not be dereferenced.
    return side && *side >= kLeastSide && *side <= kLargestSide;
  };
  if (!in_range(width) || !in_range(height)) {
    throw WrongCommand(QStringLiteral("La dimensione '%1' non va: si scrive LARGHEZZAxALTEZZA, "
                                      "ciascuna da %2 a %3.")
                           .arg(text)
                           .arg(kLeastSide)
                           .arg(kLargestSide));
  }
  return QSize(*width, *height);
}

// Lets only Qt's critical and fatal messages through.
void KeepQtQuiet(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) Print(stderr, message + QLatin1Char('\n'));
}

// Rendering draws with Qt's painting and fonts, on the platform that needs no display.
int RunRender(const Options& options, const std::string& program_dir, const QString& executable,
              DrawingAreaFunction drawing_area) {
  // All the options are checked before Qt starts, so a wrong command ends without a QApplication.
  Refuse(options.at, "--at", "--explain");
  if (options.builtin && options.formula) {
    throw WrongCommand(QStringLiteral("--builtin e --formula non vanno insieme."));
  }
  RenderRequest request;
  request.output = *options.render;
  request.output_path = options.render_path;
  if (options.builtin) request.builtin = BuiltinNumber(*options.builtin);
  request.formula = options.formula;
  if (options.size) request.size = OuterSize(*options.size);
  request.settings = options.settings;
  // The program's data folder is looked up only when no settings file is named.
  if (options.settings) {
    request.settings_path = options.settings_path;
  } else {
    request.data_dir = DataFolderOf(program_dir);
  }
  request.executable_path = executable;

  // Must be set before the QApplication below is built, because Qt chooses its platform then. It
  // replaces a value from the environment.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's notes about the session a batch job lacks (no runtime folder, no display) are no
  // business of the script that runs it; the command says itself what went wrong.
  qInstallMessageHandler(KeepQtQuiet);
  // QApplication keeps a reference to the count and uses the array for as long as it lives, so
  // both are declared before it and outlive it.
  int app_argc = 1;
  char* app_argv[] = {const_cast<char*>("Vorta.Exe"), nullptr};
  QApplication app(app_argc, app_argv);
  QCoreApplication::setApplicationName(QStringLiteral("Vorta"));
  // An empty result means the drawing is complete. A failure still leaves a file, hence the two
  // messages and a status of its own.
  const std::optional<DrawingFailure> failure = Render(request, drawing_area);
  if (!failure) return kExitDone;
  Print(stderr, QStringLiteral("Vorta: il disegno si ferma al primo punto che fallisce; %1 "
                               "contiene la parte disegnata prima.\n")
                    .arg(request.output));
  Print(stderr, PointFailureText(failure->x, failure->y, failure->fault) + QLatin1Char('\n'));
  return kExitDrawingFailed;
}

int RunExplain(const Options& options) {
  // The pairs hold addresses, so no option is copied. Each option here belongs to --render and is
  // refused, not ignored.
  for (const auto& [option, name] :
       {std::pair{&options.builtin, "--builtin"}, std::pair{&options.formula, "--formula"},
        std::pair{&options.size, "--size"}, std::pair{&options.settings, "--settings"}}) {
    Refuse(*option, name, "--render");
  }
  // The point used without --at, the same 0,3;0,7 that the help text promises.
  float x = StoreFloat(0.3L);
  float y = StoreFloat(0.7L);
  if (options.at) ParsePoint(*options.at, x, y);
  Print(stdout, Explanation(*options.explain, x, y));
  return kExitDone;
}

}  // namespace

// Only the first argument decides. "--nonsense" counts as a command line too, so that Parse
// reports it instead of a window opening.
bool WantsCommandLine(int argc, char** argv) {
  return argc > 1 && (QByteArray(argv[1]).startsWith("--") || QByteArray(argv[1]) == "-h");
}

int RunCommandLine(int argc, char** argv, DrawingAreaFunction drawing_area) {
  std::error_code ignored;
  // The link leads to the running program however it was started, unlike argv[0]. With the error
  // code passed in, a failed read gives an empty path instead of an exception.
  const std::string executable = std::filesystem::read_symlink("/proc/self/exe", ignored).string();
  const std::string program_dir = ProgramDir("Vorta.Exe", executable);
  if (program_dir.empty()) {
    // The window ends silently under another name; a script must hear that nothing was done.
    Print(stderr,
          QStringLiteral("Vorta: il programma deve chiamarsi Vorta.Exe (in maiuscole o "
                         "minuscole), non %1: non ho fatto nulla.\n")
              .arg(QFile::decodeName(std::filesystem::path(executable).filename().c_str())));
    return kExitFailed;
  }
  try {
    const Options options = Parse(argc, argv);
    // Help comes before version and before any command: "--help --render a.png" only prints the
    // help. Parse has already run, though, so an unknown option beside --help still ends with
    // status 2.
    if (options.help) {
      Print(stdout, QString::fromLatin1(kHelp));
      return kExitDone;
    }
    if (options.version) {
      Print(stdout, QString::fromLatin1(kVersion));
      return kExitDone;
    }
    if (options.render && options.explain) {
      throw WrongCommand(QStringLiteral("--render e --explain non vanno insieme."));
    }
    if (options.render) {
      return RunRender(options, program_dir, QString::fromLocal8Bit(executable.c_str()),
                       drawing_area);
    }
    if (options.explain) return RunExplain(options);
    // Reached when options came without a command, as in "--size 640x480" alone.
    throw WrongCommand(
        QStringLiteral("Manca il comando: --render, --explain, --help o --version."));
  } catch (const CommandFailure& failure) {
    // This handler also takes WrongCommand, which derives from CommandFailure. It must stay ahead
    // of the one for std::exception, a base of both, which would lose the QString message and the
    // status.
    Print(stderr, QStringLiteral("Vorta: ") + failure.message() + QLatin1Char('\n'));
    if (failure.status() == kExitWrongCommand) {
      Print(stderr, QStringLiteral("Vorta.Exe --help elenca i comandi e le opzioni.\n"));
    }
    return failure.status();
  } catch (const FileError& error) {
    // It names its file as the system encodes file names.
    Print(stderr, QStringLiteral("Vorta: ") + QFile::decodeName(error.what()) + QLatin1Char('\n'));
    return kExitFailed;
  } catch (const std::exception& error) {
    Print(stderr,
          QStringLiteral("Vorta: ") + QString::fromLatin1(error.what()) + QLatin1Char('\n'));
    return kExitFailed;
  }
}

}  // namespace vorta
