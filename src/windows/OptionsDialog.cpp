#include "windows/OptionsDialog.h"

#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <algorithm>
#include <utility>

#include "services/ColourChooser.h"
#include "services/ErrorGuard.h"
#include "services/SystemColours.h"
#include "services/UserMessages.h"
#include "settings/IniProfile.h"
#include "settings/OptionsSection.h"
#include "settings/PlotKeys.h"
#include "widgets/Buttons.h"
#include "widgets/DialogFrame.h"
#include "widgets/HatchedShape.h"

namespace vorta {
namespace {

// The dialog shows the three colours in its swatch and the eight numbers in its number fields.
static_assert(CountKeys(kSectionOpzioni, KeyForm::kColour) == 3);
static_assert(CountKeys(kSectionOpzioni, KeyForm::kNumber) == 8);

// The label of each field with its left edge; the first four stand in "Definizione", the others
// in "Immagine". The places were chosen for the classic face's widths, so that each label ends
// a little left of its field.
struct FieldLabel {
  const char* text;
  int left;
};
constexpr FieldLabel kFieldLabels[8] = {{"Spazio tra righe X", 12}, {"Spazio tra righe Y", 12},
                                        {"Definizione X", 33},      {"Definizione Y", 33},
                                        {"Grandezza", 40},          {"Posizione X", 36},
                                        {"Posizione Y", 36},        {"Prospettiva", 38}};
constexpr int kLabelGap = 2;  // the least room between a label's text and its field

// A label at its left edge, on its field's line; a face wider than the classic one moves it left
// only as far as its text needs, so that it never runs under the field.
QLabel* MakeFieldLabel(const FieldLabel& place, const QRect& field, QWidget* group) {
  auto* label = new QLabel(QString::fromLatin1(place.text), group);
  QFont font = label->font();
  font.setFamilies(ClassicSansFamilies());
  font.setStyleHint(QFont::SansSerif);
  label->setFont(font);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  const int text_width = label->fontMetrics().horizontalAdvance(label->text());
  const int left = std::max(0, std::min(place.left, field.left() - kLabelGap - text_width));
  label->setGeometry(left, field.top(), field.left() - kLabelGap - left, field.height());
  SetTextColour(*label, Qt::black);
  return label;
}

// The dialog's buttons; a focused one is pressed by Enter, as on the classic desktop.
QPushButton* PlaceDialogButton(QPushButton* button, QPoint at) {
  button->move(at);
  button->setAutoDefault(true);
  return button;
}

QPushButton* MakeDialogButton(const QString& caption, const QString& hint, const QRect& place,
                              QWidget* parent) {
  return PlaceDialogButton(MakeButton(caption, hint, place.size(), parent), place.topLeft());
}

// Runs colour(key, value) for each colour key and number(key, field) for each number key of
// OPZIONI, in the key table's order: the order of the file, of the reads and of the writes.
template <class ColourStep, class NumberStep>
void ForEachOptionKey(PlotSettings& swatch, const std::array<QLineEdit*, 8>& fields,
                      ColourStep colour, NumberStep number) {
  size_t next_field = 0;
  for (const PlotKey& key : kPlotKeys) {
    if (key.section != kSectionOpzioni) continue;
    if (FormOf(key) == KeyForm::kColour) {
      colour(key, swatch.*std::get<uint32_t PlotSettings::*>(key.field));
    } else {
      number(key, *fields.at(next_field++));
    }
  }
}

}  // namespace

OptionsDialog::OptionsDialog(std::string settings_file_name, UserMessages& messages,
                             ColourChooser& colours, QWidget* parent)
    : QDialog(parent),
      settings_file_name_(std::move(settings_file_name)),
      messages_(messages),
      colours_(colours) {
  BuildControls();
}

void OptionsDialog::BuildControls() {
  SetUpDialog(*this, QStringLiteral("Opzioni Immagine 3D"), QSize(353, 211));

  colour_group = MakeGroupBox(QStringLiteral("Colori"), QRect(4, 4, 185, 101), this);
  PanelColor = new QFrame(colour_group);
  PanelColor->setFrameStyle(QFrame::NoFrame);
  PanelColor->setGeometry(8, 20, 97, 73);
  PanelColor->setAutoFillBackground(true);
  swatch_shape = new HatchedShape(PanelColor);
  swatch_shape->setGeometry(4, 4, 89, 65);
  BtnSuperficie = MakeDialogButton(QStringLiteral("Superficie"), QString(), QRect(108, 24, 65, 20),
                                   colour_group);
  BtnPerimetro = MakeDialogButton(QStringLiteral("Perimetro"), QString(), QRect(108, 46, 65, 20),
                                  colour_group);
  BtnSfondo =
      MakeDialogButton(QStringLiteral("Sfondo"), QString(), QRect(108, 68, 65, 20), colour_group);

  definizione_group = MakeGroupBox(QStringLiteral("Definizione"), QRect(192, 4, 157, 101), this);
  immagine_group = MakeGroupBox(QStringLiteral("Immagine"), QRect(4, 108, 185, 101), this);
  for (int i = 0; i < 8; ++i) {
    const bool definizione = i < 4;
    QGroupBox* group = definizione ? definizione_group : immagine_group;
    const int field_left = definizione ? 104 : 96;
    const int field_height = definizione ? 18 : 19;
    const int top = 16 + 20 * (i % 4);
    const QRect field_place(field_left, top, 40, field_height);
    number_labels[i] = MakeFieldLabel(kFieldLabels[i], field_place, group);
    QLineEdit* field = new QLineEdit(group);
    field->setGeometry(field_place);
    // A paste of several lines keeps its first: a line end or a NUL has no place in a number, and
    // the settings writer would refuse it.
    connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
      const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n\\x{0}]")));
      if (end >= 0) field->setText(text.left(end));
    });
    number_fields[i] = field;
  }

  BtnDefault =
      MakeDialogButton(QStringLiteral("&Default"), QStringLiteral("Carica i dati di default"),
                       QRect(196, 116, 75, 25), this);
  BtnSalva = MakeDialogButton(QStringLiteral("&Salva"),
                              QStringLiteral("Salva i dati impostati e chiude questa finestra"),
                              QRect(232, 150, 75, 25), this);
  BtnExit = PlaceDialogButton(MakeExitButton(QSize(75, 25), this), QPoint(272, 184));
  // Enter in a field presses "&Salva"; Escape and the close box reject, which writes nothing.
  BtnSalva->setDefault(true);

  SetTabOrder({BtnSalva, BtnSuperficie, BtnPerimetro, BtnSfondo, number_fields[0], number_fields[1],
               number_fields[2], number_fields[3], number_fields[4], number_fields[5],
               number_fields[6], number_fields[7], BtnDefault, BtnExit});

  connect(BtnSuperficie, &QPushButton::clicked, this,
          GuardedSlot(messages_, this, [this] { BtnSuperficieClick(); }));
  connect(BtnPerimetro, &QPushButton::clicked, this,
          GuardedSlot(messages_, this, [this] { BtnPerimetroClick(); }));
  connect(BtnSfondo, &QPushButton::clicked, this,
          GuardedSlot(messages_, this, [this] { BtnSfondoClick(); }));
  connect(BtnDefault, &QPushButton::clicked, this,
          GuardedSlot(messages_, this, [this] { BtnDefaultClick(); }));
  connect(BtnSalva, &QPushButton::clicked, this,
          GuardedSlot(messages_, this, [this] { BtnSalvaClick(); }));
  connect(BtnExit, &QPushButton::clicked, this,
          GuardedSlot(messages_, this, [this] { BtnExitClick(); }));
}

QLineEdit* OptionsDialog::NumberField(std::string_view key) const {
  size_t next_field = 0;
  for (const PlotKey& plot_key : kPlotKeys) {
    if (plot_key.section != kSectionOpzioni || FormOf(plot_key) != KeyForm::kNumber) continue;
    if (plot_key.name == key) return number_fields.at(next_field);
    ++next_field;
  }
  return nullptr;
}

void OptionsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!FirstShowing(*event, shown_)) return;
  CentreWhenFramed(*this);
  RunGuarded(messages_, this, [this] { FormActivate(); });
  BtnSalva->setFocus();
}

void OptionsDialog::FormActivate() {
  const IniProfile ini(settings_file_name_);
  ForEachOptionKey(
      swatch_, number_fields,
      [&ini](const PlotKey& key, uint32_t& colour) {
        colour = static_cast<uint32_t>(ini.ReadInteger(key.section, key.name, DefaultInteger(key)));
      },
      [&ini](const PlotKey& key, QLineEdit& field) {
        field.setText(QString::fromLatin1(ini.ReadString(key.section, key.name, key.default_text)));
      });
  ShowSwatch();
}

void OptionsDialog::BtnSuperficieClick() { ChooseColour(&PlotSettings::ColoreSuperficie); }

void OptionsDialog::BtnPerimetroClick() { ChooseColour(&PlotSettings::ColorePerimetro); }

void OptionsDialog::BtnSfondoClick() { ChooseColour(&PlotSettings::ColoreSfondo); }

void OptionsDialog::ChooseColour(uint32_t PlotSettings::*part) {
  const std::optional<QColor> chosen =
      colours_.ChooseColour(this, ToQColor(swatch_.*part, QGuiApplication::palette()));
  if (!chosen) return;
  swatch_.*part = ToPlainColour(*chosen);
  ShowSwatch();
}

void OptionsDialog::BtnDefaultClick() {
  ForEachOptionKey(
      swatch_, number_fields,
      [](const PlotKey& key, uint32_t& colour) {
        colour = static_cast<uint32_t>(DefaultInteger(key));
      },
      [](const PlotKey& key, QLineEdit& field) {
        field.setText(QString::fromLatin1(key.default_text.data(),
                                          static_cast<qsizetype>(key.default_text.size())));
      });
  ShowSwatch();
}

void OptionsDialog::BtnSalvaClick() {
  // A key that cannot be written stops here: the keys before it stay written and the dialog
  // stays open.
  std::vector<OptionEntry> entries;
  ForEachOptionKey(
      swatch_, number_fields,
      [&entries](const PlotKey& key, uint32_t& colour) {
        entries.push_back({key.name, colour});
      },
      [&entries](const PlotKey& key, QLineEdit& field) {
        // Stored as typed: the reload of the main window judges the text.
        entries.push_back({key.name, field.text().toLatin1().toStdString()});
      });
  IniProfile ini(settings_file_name_);
  WriteOptions(ini, entries);
  accept();
}

void OptionsDialog::BtnExitClick() { reject(); }

void OptionsDialog::ShowSwatch() {
  const QPalette system = QGuiApplication::palette();
  swatch_shape->SetFill(ToQColor(swatch_.ColoreSuperficie, system));
  swatch_shape->SetOutline(ToQColor(swatch_.ColorePerimetro, system));
  QPalette panel = PanelColor->palette();
  panel.setColor(QPalette::Window, ToQColor(swatch_.ColoreSfondo, system));
  PanelColor->setPalette(panel);
}

}  // namespace vorta
