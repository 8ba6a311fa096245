// The Options dialog: the drawing's colours, mesh density, size, place and perspective, read from
// and written to the settings file's OPZIONI section.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>

#include "settings/PlotSettings.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vorta {

class ColourChooser;
class HatchedShape;
class UserMessages;

class TFormOptions : public QDialog {
 public:
  // settings_file_name: the full name of Vorta.Ini. messages shows a failing write; colours is
  // the chooser the three colour buttons open. Both must outlive the dialog.
  TFormOptions(std::string settings_file_name, UserMessages& messages, ColourChooser& colours,
               QWidget* parent = nullptr);

  // Handlers, one per event.
  void FormActivate();
  void BtnSuperficieClick();
  void BtnPerimetroClick();
  void BtnSfondoClick();
  void BtnDefaultClick();
  void BtnSalvaClick();
  void BtnExitClick();

  // The swatch's colours as the file holds them: a system colour stays one until a colour is
  // chosen for that part.
  uint32_t SurfaceColour() const { return swatch_.ColoreSuperficie; }
  uint32_t PerimeterColour() const { return swatch_.ColorePerimetro; }
  uint32_t BackgroundColour() const { return swatch_.ColoreSfondo; }

  // The controls, named by kind and role.
  QGroupBox* GroupBox1 = nullptr;
  QFrame* PanelColor = nullptr;
  HatchedShape* Shape1 = nullptr;
  QPushButton* BtnSuperficie = nullptr;
  QPushButton* BtnPerimetro = nullptr;
  QPushButton* BtnSfondo = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QGroupBox* GroupBox3 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QLineEdit* Edit6 = nullptr;
  QLineEdit* Edit7 = nullptr;
  QLineEdit* Edit8 = nullptr;
  QPushButton* BtnDefault = nullptr;
  QPushButton* BtnSalva = nullptr;
  QPushButton* BtnExit = nullptr;

  // Edit1 to Edit8: the number keys of OPZIONI in the key table's order.
  std::array<QLineEdit*, 8> Fields() const;
  // The label on the line of each field, in the same order.
  const std::array<QLabel*, 8>& Labels() const { return labels_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  // Opens the chooser for one swatch part, preset to its colour as it looks now.
  void ChooseColour(uint32_t PlotSettings::*part);
  void ShowSwatch();

  std::string settings_file_name_;
  UserMessages& messages_;
  ColourChooser& colours_;
  // Only the three colour fields are used: each colour key fills the field the key table names.
  PlotSettings swatch_;
  std::array<QLabel*, 8> labels_{};
  bool shown_ = false;
};

}  // namespace vorta
