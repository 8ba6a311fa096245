// The New formula dialog: the user types a formula, sees which characters the language accepts,
// and saves it at the end of the user archive.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vorta {

class CapsLineEdit;
class UserMessages;

class NewFormulaDialog : public QDialog {
 public:
  // The archive lies in program_dir; messages shows the warnings and the errors of the saving.
  NewFormulaDialog(std::string program_dir, UserMessages& messages, QWidget* parent = nullptr);

  // "&Salva": checks the field's text, adds it to the archive (or says it is already there) and
  // closes; a wrong formula or a file error keeps the dialog open.
  void BtnSalvaClick();
  // "E&xit", Escape, the close box: closes without saving.
  void BtnExitClick();

  // The controls, named by kind and role. Callers fill formula_field before showing the dialog and
  // may read it after it has closed.
  QGroupBox* formula_group = nullptr;
  QLabel* formula_label = nullptr;
  CapsLineEdit* formula_field = nullptr;
  QGroupBox* help_group = nullptr;
  QLabel* brackets_advice_label = nullptr;
  QLabel* variable_x_label = nullptr;
  QLabel* variable_y_label = nullptr;
  std::vector<QLabel*> function_labels;  // one for each function word, by its spelling
  QLabel* brackets_label = nullptr;
  QLabel* operators_label = nullptr;
  QLabel* integers_label = nullptr;
  QLabel* product_example_label = nullptr;
  QLabel* trig_example_label = nullptr;
  QFrame* help_rule = nullptr;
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
