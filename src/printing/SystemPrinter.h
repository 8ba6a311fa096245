// The system's printer through Qt's print support (CUPS on Linux); with no printer installed, a
// PDF file.
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "printing/PageFile.h"
#include "printing/PageFilePrinter.h"

class QPainter;
class QPrinter;

namespace vorta {

class PainterCanvas;

// Device pixels per inch of every page. Qt hands CUPS the page as a PDF, which the printer
// renders at its own resolution; a point is one pixel of this grid whatever the printer.
constexpr int kPageResolution = 300;

class SystemPrinter final : public PageFilePrinter {
 public:
  // The current printer: the system's default queue, else its first one; with none installed,
  // the PDF file fallback_pdf.
  explicit SystemPrinter(const QString& fallback_pdf);
  // The given printer as configured (tests: a PDF file on a page of their choosing); the page
  // is made full and kPageResolution dots per inch.
  explicit SystemPrinter(std::unique_ptr<QPrinter> printer);
  ~SystemPrinter() override;

  QPrinter& Printer() { return *printer_; }

  void SetLandscape() override;
  QSize PageSize() const override;
  void BeginDocument() override;
  Canvas& PageCanvas() override;
  int TextWidth(const QString& text) override;
  void TextOut(int left, int top, const QString& text) override;
  void EndDocument() override;
  // For a printer set to a PDF file.
  std::string EndFileDocument() override;
  void AbortDocument() override;
  // Qt's print dialog, with the choice of a PDF file; the page keeps its resolution after it.
  void Setup(QWidget* parent) override;
  QString PrintedFile() const override { return printed_file_; }
  QString WaitingNotice() const override { return waiting_notice_; }

 private:
  bool ToFile() const;
  void ApplyPageGrid();
  // Ends the painter; true when the device took the whole page.
  bool EndPainting();
  void FinishQueue(bool painted);
  // Points the printer at the file again and removes the page's part file, if any.
  void RemovePart();

  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<PainterCanvas> canvas_;
  // A page for a file is written to this file beside it first (a temporary file of
  // CreateTemporaryBeside); the file is replaced only by a complete page.
  std::string part_file_;
  QString target_file_;
  QString printed_file_;
  QString waiting_notice_;
};

struct QueueState;

// What the status bar says of a page that waits in the queue of the stopped printer name, whose
// state says why it stopped.
QString WaitingNoticeOf(const QString& name, const QueueState& state);

}  // namespace vorta
