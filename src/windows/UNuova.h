// The New formula dialog: the user types a formula, sees which characters the language accepts,
// and saves it at the end of the user archive.
#pragma once

#include <QDialog>
#include <string>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vorta {

class CapsLineEdit;
class UserMessages;

class TFormNuova : public QDialog {
 public:
  // The archive lies in program_dir; messages shows the warnings and the errors of the saving.
  TFormNuova(std::string program_dir, UserMessages& messages, QWidget* parent = nullptr);

  // "&Salva": checks the field's text, adds it to the archive (or says it is already there) and
  // closes; a wrong formula or a file error keeps the dialog open.
  void BtnSalvaClick();
  // "E&xit", Escape, the close box: closes without saving.
  void BtnExitClick();

  // The controls, named by kind and role. Callers fill Edit1 before showing the dialog and may
  // read it after it has closed.
  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label1 = nullptr;
  CapsLineEdit* Edit1 = nullptr;
  QGroupBox* GroupBox3 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label12 = nullptr;
  QFrame* Bevel1 = nullptr;
  QPushButton* BtnSalva = nullptr;
  QPushButton* BtnExit = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();

  std::string program_dir_;
  UserMessages& messages_;
  bool shown_ = false;
};

}  // namespace vorta
