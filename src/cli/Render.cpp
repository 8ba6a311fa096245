#include "cli/Render.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cerrno>
#include <cstring>

#include "archive/UserListText.h"
#include "cli/CommandErrors.h"
#include "cli/OutputFile.h"
#include "formula/BuiltinCatalogue.h"
#include "formula/FormulaCheck.h"
#include "plot/DrawMesh.h"
#include "plot/DrawingJob.h"
#include "plot/FormulaChoice.h"
#include "printing/PageMedium.h"
#include "printing/PagePlot.h"
#include "printing/PrintModule.h"
#include "services/DrawnFormula.h"
#include "services/SystemColours.h"
#include "settings/FileError.h"
#include "settings/FileSafety.h"
#include "settings/IniProfile.h"
#include "settings/PlotSettings.h"
#include "settings/StoredWindow.h"
#include "widgets/PictureMedium.h"

namespace vorta {
namespace {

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

DrawingRequest RequestOf(const Surface& surface) {
  return {surface.settings, surface.source, surface.formula_text};
}

// The picture on the background colour, as the window draws it; nothing stops the drawing.
Drawn Picture(const Surface& surface, QSize outer, QSize area, const char* format) {
  QImage image(area, QImage::Format_RGB32);
  if (image.isNull()) {
    throw CommandFailure(QStringLiteral("Memoria insufficiente per un disegno di %1x%2 punti.")
                             .arg(area.width())
                             .arg(area.height()));
  }
  image.fill(ToQColor(surface.settings.ColoreSfondo, QGuiApplication::palette()));
  HorizonTables tables(kScreenMaxColumns, kScreenMinColumns);
  PictureMedium picture(image, outer, surface.settings, tables);
  DrawingState state;
  Drawn drawn;
  // As in the window, a failing point ends the drawing and what was drawn stays.
  drawn.failure = RunDrawing(RequestOf(surface), picture, state).failure;
  QBuffer buffer(&drawn.bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, format)) {
    throw CommandFailure(QStringLiteral("Impossibile preparare l'immagine %1.").arg(format));
  }
  return drawn;
}

// The page as the print dialog prints it with "Titolo" checked; nothing stops the drawing. Its
// file comes back whole instead of taking its place, to be put there as every output file is.
class TitledPage final : public PageMedium {
 public:
  TitledPage(PageFilePrinter& printer, PagePlot& page, const Surface& surface)
      : PageMedium(printer, page, surface.settings), file_printer_(printer), surface_(surface) {}
  void Finish() override {
    PagePlot::WriteTitle(printer_, DrawnFormula(surface_.choice, settings_, surface_.field));
    bytes_ = file_printer_.EndFileDocument();
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  PageFilePrinter& file_printer_;
  const Surface& surface_;
  std::string bytes_;
};

// That page on Letter paper in landscape, as a PDF file; while it is drawn it is written beside
// the target, which stays as it is.
Drawn Page(const Surface& surface, const std::string& target) {
  Drawn drawn;
  try {
    // Without the printing module there is no page, and the command says why.
    const std::unique_ptr<PageFilePrinter> page_printer =
        MakeLetterPdfPrinter(QFile::decodeName(target.c_str()));
    PagePlot page;
    TitledPage titled(*page_printer, page, surface);
    drawn.failure = RunDrawing(RequestOf(surface), titled, page.State()).failure;
    drawn.bytes = QByteArray::fromStdString(titled.Bytes());
  } catch (const FileError& error) {
    // Its text names a file as the system encodes file names.
    throw CommandFailure(QFile::decodeName(error.what()));
  } catch (const std::exception& error) {
    throw CommandFailure(Local(error.what()));
  }
  return drawn;
}

// What an output file is drawn from.
struct RenderInput {
  const RenderRequest& request;
  const IniProfile& ini;
  const Surface& surface;
  DrawingAreaFunction drawing_area;
};

// The drawing area's picture in format, as the main window of the asked or stored size shows it.
Drawn WindowPicture(const RenderInput& input, const char* format) {
  const RenderRequest& request = input.request;
  const QSize asked = OuterSize(request, input.ini);
  // A typed formula is drawn, as in the window, with the formula panel shown above the area.
  const WindowLayout window =
      input.drawing_area(request.executable_path, asked, request.formula.has_value());
  if (window.area.isEmpty()) {
    throw WrongCommand(QStringLiteral("Con la dimensione %1x%2 l'area di disegno della "
                                      "finestra resta vuota.")
                           .arg(asked.width())
                           .arg(asked.height()));
  }
  return Picture(input.surface, window.outer, window.area, format);
}

// The printed page, always Letter in landscape.
Drawn PrintedPage(const RenderInput& input, const char* /*format*/) {
  return Page(input.surface, input.request.output_path);
}

// What an output file gets, by the ending of its name in any letter case: the window's picture in
// the image format named, or the printed page.
struct OutputKind {
  const char* ending;
  Drawn (*write)(const RenderInput& input, const char* image_format);
  const char* image_format;  // the picture's; none for the page
};
constexpr OutputKind kOutputKinds[] = {
    {".png", WindowPicture, "PNG"},  {".pdf", PrintedPage, nullptr},
    {".jpg", WindowPicture, "JPEG"}, {".jpeg", WindowPicture, "JPEG"},
    {".bmp", WindowPicture, "BMP"},  {".ppm", WindowPicture, "PPM"}};

const OutputKind& KindOf(const QString& output) {
  QStringList endings;
  for (const OutputKind& kind : kOutputKinds) {
    if (output.endsWith(QLatin1String(kind.ending), Qt::CaseInsensitive)) return kind;
    endings << QLatin1String(kind.ending);
  }
  throw WrongCommand(QStringLiteral("Non so che file fare di %1: il nome finisca in %2.")
                         .arg(output, endings.join(QStringLiteral(", "))));
}

CommandFailure WriteFailure(const RenderRequest& request, int error) {
  const QString reason = error == kNotARegularFile ? QStringLiteral("non \u00E8 un file regolare")
                                                   : QString::fromLocal8Bit(std::strerror(error));
  return CommandFailure(
      QStringLiteral("Impossibile scrivere il file %1: %2").arg(request.output, reason));
}

}  // namespace

std::optional<DrawingFailure> Render(const RenderRequest& request,
                                     DrawingAreaFunction drawing_area) {
  const OutputKind& kind = KindOf(request.output);
  if (request.size && kind.write == PrintedPage) {
    throw WrongCommand(
        QStringLiteral("--size vale per le immagini: una pagina PDF \u00E8 sempre Letter in "
                       "orizzontale."));
  }
  const IniProfile ini(SettingsFile(request));
  const Surface surface = Load(request, ini);
  const std::string& target = request.output_path;
  // What a killed render of the same file left beside it goes first; a target that cannot take
  // the file is refused before anything is drawn.
  RemoveStaleTemporaries(target);
  if (const int refused = OutputFileRefusal(target); refused != 0) {
    throw WriteFailure(request, refused);
  }
  const Drawn drawn = kind.write({request, ini, surface, drawing_area}, kind.image_format);
  if (const int error = ReplaceOutputFile(target, drawn.bytes.toStdString()); error != 0) {
    throw WriteFailure(request, error);
  }
  return drawn.failure;
}

}  // namespace vorta
