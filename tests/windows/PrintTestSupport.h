// Pages for the print tests: a Letter PDF printer, a printer that records what the page gets,
// and printed pages read back with poppler's tools.
#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "printing/PagePrinter.h"
#include "printing/PrintModule.h"

namespace vorta::test {

// A PDF file on a Letter page at 300 dots per inch: 3300 x 2550 device pixels in landscape; the
// command line's printer, from the printing module the test program links.
inline std::unique_ptr<PageFilePrinter> LetterPdfPrinter(const QString& file_name) {
  return MakeLetterPdfPrinter(file_name);
}

struct PrintedPixel {
  int column;
  int row;
  uint32_t colour;
};

struct PrintedText {
  int left;
  int top;
  int width;
  QString text;
};

// Passes everything on to a real printer and keeps what the page got; after_pixels runs once
// when the page has received that many pixels.
class RecordingPrinter final : public PagePrinter, private Canvas {
 public:
  explicit RecordingPrinter(PagePrinter& printer) : printer_(printer) {}

  void SetLandscape() override {
    ++landscape_calls;
    printer_.SetLandscape();
  }
  QSize PageSize() const override { return printer_.PageSize(); }
  void BeginDocument() override {
    printer_.BeginDocument();
    ++begun;
  }
  Canvas& PageCanvas() override { return *this; }
  int TextWidth(const QString& text) override { return printer_.TextWidth(text); }
  void TextOut(int left, int top, const QString& text) override {
    texts.push_back({left, top, printer_.TextWidth(text), text});
    printer_.TextOut(left, top, text);
  }
  void EndDocument() override {
    printer_.EndDocument();
    ++ended;
  }
  void AbortDocument() override { printer_.AbortDocument(); }
  void Setup(QWidget* parent) override { printer_.Setup(parent); }
  QString PrintedFile() const override { return printer_.PrintedFile(); }
  QString WaitingNotice() const override { return printer_.WaitingNotice(); }

  bool Has(int column, int row) const {
    for (const PrintedPixel& p : pixels) {
      if (p.column == column && p.row == row) return true;
    }
    return false;
  }

  std::vector<PrintedPixel> pixels;
  std::vector<PrintedText> texts;
  int landscape_calls = 0;
  int begun = 0;
  int ended = 0;
  int after_pixels = -1;
  std::function<void()> hook;

 private:
  int32_t Width() const override { return printer_.PageCanvas().Width(); }
  int32_t Height() const override { return printer_.PageCanvas().Height(); }
  void SetPixel(int32_t column, int32_t row, uint32_t colour) override {
    pixels.push_back({column, row, colour});
    printer_.PageCanvas().SetPixel(column, row, colour);
    if (static_cast<int>(pixels.size()) == after_pixels && hook) hook();
  }

  PagePrinter& printer_;
};

// The first page of a PDF at 300 dots per inch, without smoothing, so that a device pixel of a
// 300 dpi page is one pixel of the picture. Null when pdftoppm fails.
inline QImage RasterisePdf(const QString& pdf) {
  QTemporaryDir dir;
  const QString stem = dir.filePath(QStringLiteral("page"));
  QProcess tool;
  tool.start(QStringLiteral("pdftoppm"),
             {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-aa"),
              QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
              QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
  if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return QImage();
  return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// What pdfinfo says of a PDF ("Pages:           1", "Page size: ...").
inline QString PdfInfo(const QString& pdf) {
  QProcess tool;
  tool.start(QStringLiteral("pdfinfo"), {pdf});
  tool.waitForFinished(30000);
  return QString::fromUtf8(tool.readAllStandardOutput());
}

// The text of a PDF as pdftotext reads it.
inline QString PdfText(const QString& pdf) {
  QProcess tool;
  tool.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  tool.waitForFinished(30000);
  return QString::fromUtf8(tool.readAllStandardOutput());
}

inline bool IsDark(QRgb pixel) { return qGray(pixel) < 128; }

// Pixels of the picture in the rectangle that are not white.
inline int InkIn(const QImage& page, const QRect& area) {
  int ink = 0;
  const QRect clipped = area.intersected(page.rect());
  for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
    for (int x = clipped.left(); x <= clipped.right(); ++x) {
      ink += (page.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu;
    }
  }
  return ink;
}

// The pixels of area in the perimeter's default red, as a printer renders it: red up, green and
// blue down (a page printed in greys has none).
inline int RedIn(const QImage& page, const QRect& area) {
  int red = 0;
  const QRect clipped = area.intersected(page.rect());
  for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
    for (int x = clipped.left(); x <= clipped.right(); ++x) {
      const QRgb pixel = page.pixel(x, y);
      red += qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
    }
  }
  return red;
}

}  // namespace vorta::test
