#include "cli/Render.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "archive/UserListText.h"
#include "cli/CommandErrors.h"
#include "cli/OutputFile.h"
#include "formula/BuiltinCatalogue.h"
#include "formula/FormulaCheck.h"
#include "plot/DrawMesh.h"
#include "plot/FormulaChoice.h"
#include "plot/TargetLayout.h"
#include "printing/PagePlot.h"
#include "printing/SystemPrinter.h"
#include "services/DrawnFormula.h"
#include "services/SystemColours.h"
#include "settings/FileSafety.h"
#include "settings/IniProfile.h"
#include "settings/PlotSettings.h"
#include "settings/StoredWindow.h"

namespace vorta {
namespace {

// A batch drawing has no Delete key.
class NoAbort final : public AbortPoll {
 public:
  bool AbortRequested() override { return false; }
};

// What to draw: the settings as the window loads them, and the formula of the request or the
// selected one.
struct Surface {
  PlotSettings settings;
  FormulaChoice choice = FormulaChoice::kBuiltin;
  FormulaSource source = FormulaSource::Builtin;
  QString field;             // the formula field's text, in capitals
  std::string formula_text;  // the same, as a typed source reads it
};

// What came of a drawing: the file's bytes, and the failing point that ended it early, if any.
struct Drawn {
  QByteArray bytes;
  std::optional<DrawingFailure> failure;
};

QString Local(const std::string& latin1) { return QString::fromLatin1(latin1); }

std::string SettingsFile(const RenderRequest& request) {
  const bool own = !request.settings;
  std::string file =
      own ? request.data_dir + "/" + std::string(kIniFileName) : *request.settings_path;
  // A file named on purpose has to be there; the program's own may be missing (defaults), but
  // one that is there and cannot be read would draw the defaults in its place.
  std::string ignored;
  int error = 0;
  const RegularRead read = ReadRegularFile(file, kMaxSettingsFileSize, ignored, error);
  if (read == RegularRead::kRead || (own && read == RegularRead::kMissing)) return file;
  const QString reason =
      read == RegularRead::kMissing      ? QString::fromLocal8Bit(std::strerror(ENOENT))
      : read == RegularRead::kNotRegular ? QStringLiteral("non \u00E8 un file")
                                         : QString::fromLocal8Bit(std::strerror(error));
  throw CommandFailure(QStringLiteral("Impossibile leggere il file delle impostazioni %1: %2")
                           .arg(QFile::decodeName(file.c_str()), reason));
}

Surface Load(const RenderRequest& request, const IniProfile& ini) {
  Surface surface;
  std::string formula_field;
  try {
    LoadPlotSettings(ini, surface.settings, formula_field);
  } catch (const std::exception& error) {
    throw CommandFailure(Local(error.what()));
  }
  surface.settings.AspectDivisor = kAspectDivisor;
  if (request.builtin) {
    // As the Functions dialog stores a built-in choice, read back trimmed.
    const std::size_t index = static_cast<std::size_t>(*request.builtin - 1);
    surface.settings.FunMem = static_cast<uint8_t>(index);
    surface.settings.Memoria = true;
    surface.settings.FunMemForm =
        Local(ItemCaption(BuiltinTexts()[index])).trimmed().toLatin1().toStdString();
  }
  surface.choice = ChooseFormula(request.formula.has_value(), surface.settings);
  surface.source = SourceOf(surface.choice);
  // The formula field turns every letter to a capital.
  surface.field = (request.formula ? *request.formula : Local(formula_field)).toUpper();
  surface.formula_text = surface.field.toLatin1().toStdString();
  if (surface.choice == FormulaChoice::kPanel && !IsFormulaAcceptable(surface.formula_text)) {
    throw WrongCommand(QStringLiteral("ATTENZIONE!\nFormula non comprensibile o incorretta."));
  }
  if (const std::string problem = MeshStepProblem(surface.settings); !problem.empty()) {
    throw CommandFailure(QStringLiteral("ATTENZIONE!\n") + Local(problem));
  }
  return surface;
}

// The main window's outer size: asked for, else the stored one as the window restores it.
QSize OuterSize(const RenderRequest& request, const IniProfile& ini) {
  if (request.size) return *request.size;
  const StoredWindow window = ReadStoredWindow(ini);
  const QSize stored(window.width, window.height);
  if (stored.width() < kLeastSide || stored.height() < kLeastSide ||
      stored.width() > kLargestSide || stored.height() > kLargestSide) {
    throw WrongCommand(QStringLiteral("La dimensione memorizzata della finestra, %1x%2, \u00E8 "
                                      "fuori dai limiti: indicarne una con --size.")
                           .arg(stored.width())
                           .arg(stored.height()));
  }
  return stored;
}

Drawn Picture(const Surface& surface, QSize outer, QSize area, const char* format) {
  QImage image(area, QImage::Format_RGB32);
  if (image.isNull()) {
    throw CommandFailure(QStringLiteral("Memoria insufficiente per un disegno di %1x%2 punti.")
                             .arg(area.width())
                             .arg(area.height()));
  }
  const QPalette palette = QGuiApplication::palette();
  image.fill(ToQColor(surface.settings.ColoreSfondo, palette));
  PixelBufferCanvas canvas(reinterpret_cast<uint32_t*>(image.bits()), image.width(), image.height(),
                           static_cast<int32_t>(image.bytesPerLine()), SystemColoursOf(palette));
  HorizonTables tables(kScreenMaxColumns, kScreenMinColumns);
  PlotTarget target = ScreenTarget(outer.width(), outer.height(), surface.settings, tables, canvas);
  DrawingState state;
  NoAbort never;
  Drawn drawn;
  try {
    DrawMesh(surface.settings, target, surface.source, surface.formula_text, state, never, nullptr);
  } catch (const ArithmeticError& error) {
    // As in the window, a failing point ends the drawing and what was drawn stays.
    drawn.failure = DrawingFailure{state.point.CurX, state.point.CurY, error.fault()};
  } catch (...) {
    // So does any other failure of the drawing, silently.
  }
  QBuffer buffer(&drawn.bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format)) {
    throw CommandFailure(QStringLiteral("Impossibile preparare l'immagine %1.").arg(format));
  }
  return drawn;
}

// The page as the print dialog prints it with "Titolo" checked, on a Letter page in landscape.
Drawn Page(const Surface& surface) {
  QTemporaryDir dir;
  const QString part = dir.filePath(QStringLiteral("page.pdf"));
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(part);
  printer->setPageSize(QPageSize(QPageSize::Letter));
  SystemPrinter page_printer(std::move(printer));
  PagePlot page;
  NoAbort never;
  Drawn drawn;
  try {
    page_printer.SetLandscape();
    page.Measure(page_printer, surface.settings);
    page_printer.BeginDocument();
    drawn.failure = page.DrawSurface(page_printer, surface.settings, surface.source,
                                     surface.formula_text, never, nullptr);
    PagePlot::WriteTitle(page_printer,
                         DrawnFormula(surface.choice, surface.settings, surface.field));
    page_printer.EndDocument();
  } catch (const std::exception& error) {
    throw CommandFailure(Local(error.what()));
  }
  std::string bytes;
  int error = 0;
  if (!dir.isValid() ||
      ReadRegularFile(QFile::encodeName(part).toStdString(), kLargestPageFile, bytes, error) !=
          RegularRead::kRead ||
      !IsCompletePdf(bytes)) {
    throw CommandFailure(QStringLiteral("Impossibile preparare la pagina PDF."));
  }
  drawn.bytes = QByteArray::fromStdString(bytes);
  return drawn;
}

// The drawing area's picture in format, as the main window of the asked or stored size shows it.
Drawn WindowPicture(const RenderRequest& request, const IniProfile& ini, const Surface& surface,
                    DrawingAreaFunction drawing_area, const char* format) {
  const QSize asked = OuterSize(request, ini);
  // A typed formula is drawn, as in the window, with the formula panel shown above the area.
  const WindowLayout window =
      drawing_area(request.executable_path, asked, request.formula.has_value());
  if (window.area.isEmpty()) {
    throw WrongCommand(QStringLiteral("Con la dimensione %1x%2 l'area di disegno della "
                                      "finestra resta vuota.")
                           .arg(asked.width())
                           .arg(asked.height()));
  }
  return Picture(surface, window.outer, window.area, format);
}

// What an output file gets, by the ending of its name in any letter case: the printed page, or
// the window's picture in the image format named.
struct OutputKind {
  const char* ending;
  const char* image_format;  // nullptr: the printed page
};
constexpr OutputKind kOutputKinds[] = {{".png", "PNG"},   {".pdf", nullptr}, {".jpg", "JPEG"},
                                       {".jpeg", "JPEG"}, {".bmp", "BMP"},   {".ppm", "PPM"}};

const OutputKind& KindOf(const QString& output) {
  QStringList endings;
  for (const OutputKind& kind : kOutputKinds) {
    if (output.endsWith(QLatin1String(kind.ending), Qt::CaseInsensitive)) return kind;
    endings << QLatin1String(kind.ending);
  }
  throw WrongCommand(QStringLiteral("Non so che file fare di %1: il nome finisca in %2.")
                         .arg(output, endings.join(QStringLiteral(", "))));
}

}  // namespace

std::optional<DrawingFailure> Render(const RenderRequest& request,
                                     DrawingAreaFunction drawing_area) {
  const OutputKind& kind = KindOf(request.output);
  if (request.size && kind.image_format == nullptr) {
    throw WrongCommand(
        QStringLiteral("--size vale per le immagini: una pagina PDF \u00E8 sempre Letter in "
                       "orizzontale."));
  }
  const IniProfile ini(SettingsFile(request));
  const Surface surface = Load(request, ini);
  const Drawn drawn = kind.image_format == nullptr
                          ? Page(surface)
                          : WindowPicture(request, ini, surface, drawing_area, kind.image_format);
  const std::string& target = request.output_path;
  if (const int error = ReplaceOutputFile(target, drawn.bytes.toStdString()); error != 0) {
    const QString reason = error == kNotARegularFile ? QStringLiteral("non \u00E8 un file regolare")
                                                     : QString::fromLocal8Bit(std::strerror(error));
    throw CommandFailure(
        QStringLiteral("Impossibile scrivere il file %1: %2").arg(request.output, reason));
  }
  return drawn.failure;
}

}  // namespace vorta
