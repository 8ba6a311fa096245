// The printer service of the print dialog: one landscape page, drawn point by point, with a
// title; and the printer's set-up dialog.
#pragma once

#include <QSize>
#include <QString>
#include <stdexcept>
#include <string>

#include "plot/Canvas.h"

class QWidget;

namespace vorta {

// A failure of the printer service (a queue that refuses the job); what() is its message in
// Latin-1, like every message the error handler shows.
class PrinterError : public std::runtime_error {
 public:
  explicit PrinterError(const QString& message);
};

class PagePrinter {
 public:
  virtual ~PagePrinter() = default;

  // Turns the page to landscape.
  virtual void SetLandscape() = 0;
  // The page's width and height in device pixels, in its current orientation.
  virtual QSize PageSize() const = 0;
  // Begins the document. Throws PrinterError, or FileError for a file that cannot be written.
  virtual void BeginDocument() = 0;
  // The page's canvas, between BeginDocument and the end of the document.
  virtual Canvas& PageCanvas() = 0;
  // The width in device pixels of text in the page's current font (document begun).
  virtual int TextWidth(const QString& text) = 0;
  // Writes text in the page's current font with its top-left corner at (left, top).
  virtual void TextOut(int left, int top, const QString& text) = 0;
  // Ends the document: the page goes to the printer or its file. Throws PrinterError or
  // FileError when the page did not go out.
  virtual void EndDocument() = 0;
  // Ends a begun document after a failure; a file keeps what it held before.
  virtual void AbortDocument() = 0;
  // Shows the printer's set-up dialog, where the user chooses the printer and its settings.
  virtual void Setup(QWidget* parent) = 0;
  // The file the last page was written to; empty when it went to a printer.
  virtual QString PrintedFile() const = 0;
  // When the last page waits in the queue of a stopped printer (out of paper, say): the text
  // that tells the user so, naming the printer and why it stopped; empty otherwise.
  virtual QString WaitingNotice() const = 0;
};

}  // namespace vorta
