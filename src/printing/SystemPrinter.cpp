#include "printing/SystemPrinter.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstring>
#include <optional>

#include "printing/CupsQueue.h"
#include "printing/PainterCanvas.h"
#include "services/SystemColours.h"
#include "settings/FileError.h"
#include "settings/FileSafety.h"

namespace vorta {
namespace {

FileError UnableToWrite(const QString& file_name) {
  return FileError("Unable to write to " +
                   QDir::toNativeSeparators(file_name).toLatin1().toStdString());
}

std::unique_ptr<QPrinter> CurrentPrinter(const QString& fallback_pdf) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrinterInfo current = QPrinterInfo::defaultPrinter();
  if (current.isNull()) {
    const QList<QPrinterInfo> installed = QPrinterInfo::availablePrinters();
    if (!installed.isEmpty()) current = installed.first();
  }
  if (!current.isNull()) {
    printer->setPrinterName(current.printerName());
  } else {
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(fallback_pdf);
  }
  return printer;
}

// The printer-state-reasons keywords of a stopped printer, in words; "none" and the reports that
// stop nothing are left out, a keyword not known here is given as it stands.
QString StopReasons(const std::string& keywords) {
  static const struct {
    const char* keyword;
    const char* words;
  } kReasons[] = {
      {"paused", "sospesa"},
      {"media-empty", "carta esaurita"},
      {"media-needed", "carta esaurita"},
      {"media-jam", "carta inceppata"},
      {"toner-empty", "toner esaurito"},
      {"marker-supply-empty", "inchiostro esaurito"},
      {"door-open", "sportello aperto"},
      {"cover-open", "coperchio aperto"},
      {"offline", "non in linea"},
      {"shutdown", "spenta"},
  };
  QStringList said;
  for (QString keyword :
       QString::fromStdString(keywords).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    keyword = keyword.trimmed();
    if (keyword.endsWith(QStringLiteral("-report")) || keyword == QStringLiteral("none")) continue;
    for (const char* suffix : {"-error", "-warning"}) {
      if (keyword.endsWith(QLatin1String(suffix)))
        keyword.chop(static_cast<int>(std::strlen(suffix)));
    }
    QString words = keyword;
    for (const auto& reason : kReasons) {
      if (keyword == QLatin1String(reason.keyword)) words = QString::fromLatin1(reason.words);
    }
    if (!said.contains(words)) said.append(words);
  }
  return said.join(QStringLiteral(", "));
}

}  // namespace

SystemPrinter::SystemPrinter(const QString& fallback_pdf)
    : SystemPrinter(CurrentPrinter(fallback_pdf)) {}

SystemPrinter::SystemPrinter(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)) {
  ApplyPageGrid();
  // Asked for, never left to the queue's default: a queue without a driver is taken for a grey
  // one, and would print the colours as greys. A choice made in "Set&up" holds afterwards.
  printer_->setColorMode(QPrinter::Color);
}

SystemPrinter::~SystemPrinter() { AbortDocument(); }

bool SystemPrinter::ToFile() const { return printer_->outputFormat() == QPrinter::PdfFormat; }

void SystemPrinter::ApplyPageGrid() {
  printer_->setFullPage(true);
  printer_->setResolution(kPageResolution);
}

void SystemPrinter::SetLandscape() {
  if (!printer_->setPageOrientation(QPageLayout::Landscape)) {
    throw PrinterError(QStringLiteral("La stampante non accetta l'orientamento orizzontale."));
  }
}

QSize SystemPrinter::PageSize() const { return QSize(printer_->width(), printer_->height()); }

void SystemPrinter::BeginDocument() {
  AbortDocument();
  printed_file_.clear();
  waiting_notice_.clear();
  if (ToFile()) {
    target_file_ = printer_->outputFileName();
    // The documents folder is made when missing.
    if (!QDir().mkpath(QFileInfo(target_file_).absolutePath())) throw UnableToWrite(target_file_);
    // The page goes beside the file, where a killed run's part is found and removed again.
    const std::string target = QFile::encodeName(target_file_).toStdString();
    RemoveStaleTemporaries(target);
    const std::optional<std::string> part = CreateTemporaryBeside(target);
    if (!part) throw UnableToWrite(target_file_);
    part_file_ = *part;
    printer_->setOutputFileName(QFile::decodeName(part_file_.c_str()));
  } else {
    // Also clears what CUPS last said, so that EndDocument hears only of this page.
    QueryQueue(printer_->printerName().toStdString());
  }
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
    painter_.reset();
    if (ToFile()) {
      RemovePart();
      throw UnableToWrite(target_file_);
    }
    throw PrinterError(
        QStringLiteral("Impossibile stampare su \"%1\".").arg(printer_->printerName()));
  }
  canvas_ = std::make_unique<PainterCanvas>(*painter_, printer_->width(), printer_->height(),
                                            SystemColoursOf(QGuiApplication::palette()));
}

Canvas& SystemPrinter::PageCanvas() { return *canvas_; }

int SystemPrinter::TextWidth(const QString& text) {
  return painter_->fontMetrics().horizontalAdvance(text);
}

void SystemPrinter::TextOut(int left, int top, const QString& text) {
  painter_->drawText(QPoint(left, top + painter_->fontMetrics().ascent()), text);
}

bool SystemPrinter::EndPainting() {
  canvas_.reset();
  const bool ended = painter_->end();
  painter_.reset();
  return ended && printer_->printerState() != QPrinter::Error;
}

void SystemPrinter::EndDocument() {
  if (ToFile()) {
    const std::string page = EndFileDocument();
    ReplaceFile(QFile::encodeName(target_file_).toStdString(), page);
    printed_file_ = target_file_;
  } else {
    FinishQueue(EndPainting());
  }
}

std::string SystemPrinter::EndFileDocument() {
  const bool painted = EndPainting();
  std::string page;
  int error = 0;
  const bool read =
      painted && ReadRegularFile(part_file_, kLargestPageFile, page, error) == RegularRead::kRead;
  RemovePart();
  if (!read || !IsCompletePdf(page)) throw UnableToWrite(target_file_);
  return page;
}

void SystemPrinter::RemovePart() {
  printer_->setOutputFileName(target_file_);
  if (!part_file_.empty()) unlink(part_file_.c_str());
  part_file_.clear();
}

void SystemPrinter::FinishQueue(bool painted) {
  const QString name = printer_->printerName();
  if (const std::string refused = LastCupsError(); !refused.empty()) {
    throw PrinterError(QString::fromStdString(refused));
  }
  if (!painted) throw PrinterError(QStringLiteral("Impossibile stampare su \"%1\".").arg(name));
  // The queue took the page; a stopped printer (out of paper, say) holds it until it goes again.
  const QueueState state = QueryQueue(name.toStdString());
  if (state.stopped) waiting_notice_ = WaitingNoticeOf(name, state);
}

void SystemPrinter::AbortDocument() {
  if (!painter_) return;
  // Qt cannot withdraw a page from a queue once painting has begun: a printer gets what was
  // drawn. A file is left as it was.
  EndPainting();
  if (ToFile()) RemovePart();
}

void SystemPrinter::Setup(QWidget* parent) {
  QPrintDialog dialog(printer_.get(), parent);
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  if (dialog.exec() == QDialog::Accepted) ApplyPageGrid();
}

QString WaitingNoticeOf(const QString& name, const QueueState& state) {
  QString why = QString::fromStdString(state.message).simplified();
  // "Paused" is the scheduler's own word for a printer stopped without a message.
  if (why.isEmpty() || why.compare(QStringLiteral("Paused"), Qt::CaseInsensitive) == 0) {
    why = StopReasons(state.reasons);
  }
  const QString notice = QStringLiteral("Pagina in attesa nella coda della stampante \"%1\", ferma")
                             .arg(name.section(QLatin1Char('/'), 0, 0));
  return why.isEmpty() ? notice + QLatin1Char('.') : notice + QStringLiteral(": ") + why;
}

}  // namespace vorta
