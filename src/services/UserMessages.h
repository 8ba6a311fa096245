// How the program shows its messages and asks its one question; tests put a recorder in its place.
#pragma once

#include <QString>

class QWidget;

namespace vorta {

class UserMessages {
 public:
  virtual ~UserMessages() = default;
  // A plain message box with an OK button, for warnings and for errors that left a handler.
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
  // A confirmation box with a question icon and the buttons No and OK, in that order, OK the
  // default and Escape answering No. True when the user chose OK.
  virtual bool Confirm(QWidget* parent, const QString& text) = 0;
};

// The real one: modal QMessageBoxes titled with the application's name.
class MessageBoxes final : public UserMessages {
 public:
  void ShowMessage(QWidget* parent, const QString& text) override;
  bool Confirm(QWidget* parent, const QString& text) override;
};

// The program's warning: "ATTENZIONE!", a carriage return, then the text.
QString WarningText(const QString& text);

// Shows the program's warning and returns false when text is not an acceptable formula; the
// main window, the New formula dialog and the print dialog all check this way.
bool CheckFormula(UserMessages& messages, QWidget* parent, const QString& text);

}  // namespace vorta
