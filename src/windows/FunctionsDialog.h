// The Functions dialog: the 42 built-in formulas and the user's own, to choose the one to draw,
// with the commands that add and remove the user's formulas.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace vorta {

class UserMessages;

// Hands its choice on only through the settings file (FunMem, FunMemForm, Memoria in FUNZIONI).
class FunctionsDialog : public QDialog {
 public:
  FunctionsDialog(std::string program_dir, UserMessages& messages, QWidget* parent = nullptr);

  // Handlers, one per event. FormActivate runs at the first showing; FormClose on every closing.
  void FormActivate();
  void FormClose();
  void BtnMostraClick();
  void BtnNuovaClick();
  void BtnRimuoviClick();
  void BtnExitClick();
  void BuiltinListClick();
  void UserListClick();

  // Set by a completed removal: every closing then stores the selection.
  bool SaveOnClose() const { return save_on_close_; }

  QGroupBox* builtin_group = nullptr;
  QListWidget* builtin_list = nullptr;
  QGroupBox* user_group = nullptr;
  QListWidget* user_list = nullptr;
  QPushButton* BtnRimuovi = nullptr;
  QPushButton* BtnNuova = nullptr;
  QPushButton* BtnMostra = nullptr;
  QPushButton* BtnExit = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void BuildControls();
  // Fills user_list from the archive, under the busy cursor.
  void LoadUserList();
  // Selects the stored formula.
  void RestoreSelection();
  // Writes the selected item as the chosen formula; writes nothing while no item is selected.
  void StoreSelection();
  // Selects row of list (none when out of range) and clears the other list, as the dialog's own
  // act: no click handler runs.
  void Select(QListWidget* list, int row);
  // "&Rimuovi" is there for a selected own formula only.
  void UpdateRimuovi();
  std::string SettingsFileName() const;

  std::string program_dir_;
  UserMessages& messages_;
  std::vector<std::string> user_formulas_;  // the archive's lines as read, one per own item
  bool save_on_close_ = false;
  bool shown_ = false;
};

}  // namespace vorta
