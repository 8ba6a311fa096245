// The Options dialog: the drawing's colours, mesh density, size, place and perspective, read from
// and written to the settings file's OPZIONI section.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

class OptionsDialog : public QDialog {
 public:
  // settings_file_name: the full name of Vorta.Ini. messages shows a failing write; colours is
  // the chooser the three colour buttons open. Both must outlive the dialog.
  OptionsDialog(std::string settings_file_name, UserMessages& messages, ColourChooser& colours,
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
  QGroupBox* colour_group = nullptr;
  QFrame* PanelColor = nullptr;
  HatchedShape* swatch_shape = nullptr;
  QPushButton* BtnSuperficie = nullptr;
  QPushButton* BtnPerimetro = nullptr;
  QPushButton* BtnSfondo = nullptr;
  QGroupBox* definizione_group = nullptr;
  QGroupBox* immagine_group = nullptr;
  // The number keys of OPZIONI in the key table's order, and the label on each field's line.
  std::array<QLineEdit*, 8> number_fields{};
  std::array<QLabel*, 8> number_labels{};
  QPushButton* BtnDefault = nullptr;
  QPushButton* BtnSalva = nullptr;
  QPushButton* BtnExit = nullptr;

  // The field of the OPZIONI number key named key (kKeyGrandezza, ...); null for any other name.
  QLineEdit* NumberField(std::string_view key) const;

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
  bool shown_ = false;
};

}  // namespace vorta
