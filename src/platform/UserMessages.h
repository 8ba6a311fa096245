// How the program shows its messages; tests put a recorder in its place.
#pragma once

#include <QString>

class QWidget;

namespace vorta {

class UserMessages {
 public:
  virtual ~UserMessages() = default;
  // A plain message box with an OK button, for warnings and for errors that left a handler.
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
};

// The real one: a modal QMessageBox titled with the application's name.
class MessageBoxes final : public UserMessages {
 public:
  void ShowMessage(QWidget* parent, const QString& text) override;
};

// The program's warning: "ATTENZIONE!", a carriage return, then the text.
QString WarningText(const QString& text);

}  // namespace vorta
