/*
 * Lays out a fixed dialog around one formula field and hands the typed text to the user archive.
 * The constructor builds and connects every control once, so the field can be filled before the
 * dialog is shown. Saving runs in a fixed order: check the text, append it, close. A failed check
 * returns early and leaves the dialog open, while a duplicate only adds a warning before the same
 * accepted close.
 */
#include "windows/NewFormulaDialog.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>
#include <vector>

#include "archive/UserArchive.h"
#include "formula/FunctionWords.h"
#include "services/ErrorGuard.h"
#include "services/UserMessages.h"
#include "widgets/Buttons.h"
#include "widgets/CapsLineEdit.h"
#include "widgets/DialogFrame.h"

namespace vorta {
namespace {

// Black: a label would take the blue of its group box's caption.
QLabel* MakeHelpLabel(const QString& text, const QFont& font, QPoint at, QWidget* parent) {
  return MakeLabel(text, font, Qt::black, at, parent);
}

// A lowered bevel that shows its bottom edge alone: one shadow line along its last row.
class BottomLine final : public QFrame {
 public:
  using QFrame::QFrame;

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    painter.fillRect(0, height() - 1, width(), 1, palette().color(QPalette::Dark));
  }
};

}  // namespace

// The dialog keeps a reference to messages, so that object must outlive it; program_dir is kept as
// its own copy for the later save.
NewFormulaDialog::NewFormulaDialog(std::string program_dir, UserMessages& messages, QWidget* parent)
    : QDialog(parent), program_dir_(std::move(program_dir)), messages_(messages) {
  SetUpDialog(*this, QStringLiteral("Nuova Formula"), QSize(376, 239));
  BuildControls();
}

// Each control gets the dialog or a group box as parent, which then deletes it; the members are
// plain pointers. Places inside a group count from that group's corner.
void NewFormulaDialog::BuildControls() {
  formula_group = MakeGroupBox(QStringLiteral("Formula"), QRect(4, 4, 277, 57), this);
  formula_label =
      MakeHelpLabel(QStringLiteral("Z ="), FixedPitchFont(13, true), QPoint(8, 24), formula_group);
  formula_field = new CapsLineEdit(formula_group);
  formula_field->setGeometry(40, 20, 221, 22);
  formula_field->setFont(FixedPitchFont(13, true));
  formula_field->setStatusTip(
      QStringLiteral("Scrivere la funzione rispettando i criteri sotto elencati"));

  help_group = MakeGroupBox(QStringLiteral("Caratteri disponibili"), QRect(4, 64, 277, 174), this);
  const QFont fixed = FixedPitchFont(11, true);
  variable_x_label =
      MakeHelpLabel(QStringLiteral("Variabile x = X"), fixed, QPoint(8, 16), help_group);
  variable_y_label =
      MakeHelpLabel(QStringLiteral("Variabile y = Y"), fixed, QPoint(8, 32), help_group);
  brackets_label =
      MakeHelpLabel(QStringLiteral("Parentesi   = ()"), fixed, QPoint(8, 48), help_group);
  operators_label =
      MakeHelpLabel(QStringLiteral("Operatori   = +-/*"), fixed, QPoint(8, 64), help_group);
  // The function words from the language's own table, in the order of their spelling: "Coseno
  // = Cos", "Seno = Sin", "Rad.quadr. = Sqrt", each name padded to eleven characters.
  std::vector<const FunctionWord*> words;
  words.reserve(std::size(kFunctionWords));
  // Pointers are sorted instead of the words, so the shared table keeps its own order.
  for (const FunctionWord& word : kFunctionWords) words.push_back(&word);
  std::sort(words.begin(), words.end(), [](const FunctionWord* a, const FunctionWord* b) {
    return HelpSpelling(*a) < HelpSpelling(*b);
  });
  // Lines are 16 pixels apart, level with the left column: words 0 to 3 stand at 16, 32, 48 and
  // 64. A fifth would start at 80 and run into the rule below.
  for (std::size_t i = 0; i < words.size(); ++i) {
    const QString line = QString::fromLatin1(std::string(words[i]->help_name)).leftJustified(11) +
                         QStringLiteral("= ") + QString::fromLatin1(HelpSpelling(*words[i]));
    function_labels.push_back(
        MakeHelpLabel(line, fixed, QPoint(148, 16 + 16 * static_cast<int>(i)), help_group));
  }
  help_rule = new BottomLine(help_group);
  // Only the last of the seven rows is painted: 78 + 7 - 1 = 84, two pixels above the next label
  // at 86.
  help_rule->setGeometry(11, 78, 256, 7);
  QFont bold = font();
  bold.setBold(true);
  integers_label = MakeHelpLabel(QStringLiteral("-Numeri Interi max 2 caratteri"), bold,
                                 QPoint(5, 86), help_group);
  brackets_advice_label =
      MakeHelpLabel(QStringLiteral("-Utilizzare sempre le parentesi per calcoli          "
                                   "complessi, e per operazioni di moltiplicazione. -ESEMPIO:"),
                    bold, QPoint(5, 98), help_group);
  brackets_advice_label->setWordWrap(true);
  // From 98 the wrapped text may reach 98 + 41 = 139, just short of the example at 140.
  brackets_advice_label->setFixedSize(266, 41);
  brackets_advice_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  product_example_label =
      MakeHelpLabel(QStringLiteral("X*Y+X/2 = (X*Y)+(X/2)"), bold, QPoint(11, 140), help_group);
  trig_example_label =
      MakeHelpLabel(QStringLiteral("CosX+SenY = Cos(X)+Sen(Y)"), bold, QPoint(11, 155), help_group);

  const QSize button_size(75, 25);
  BtnSalva = MakeButton(QStringLiteral("&Salva"), QStringLiteral("Salva la funzione nell'archivio"),
                        button_size, this);
  BtnSalva->move(292, 152);
  BtnExit = MakeExitButton(button_size, this);
  BtnExit->move(292, 184);

  SetTabOrder({formula_field, BtnSalva, BtnExit});
  // The dialog is still hidden here; Qt gives the field the focus once it is shown.
  formula_field->setFocus();

  // The save touches a file and can fail, so it runs guarded; an error skips the closing call.
  // Leaving only rejects and needs no guard.
  connect(BtnSalva, &QPushButton::clicked, this,
          GuardedSlot(messages_, this, [this] { BtnSalvaClick(); }));
  connect(BtnExit, &QPushButton::clicked, this, [this] { BtnExitClick(); });
}

void NewFormulaDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centring happens at the first showing alone, so a later one does not undo a move by the user.
  if (FirstShowing(*event, shown_)) CentreWhenFramed(*this);
}

void NewFormulaDialog::BtnSalvaClick() {
  const QString text = formula_field->text();
  if (!CheckFormula(messages_, this, text)) return;
  // False means the archive already holds the formula. That is no failure: the user is told, and
  // the dialog still closes as accepted, so a caller cannot tell the two cases apart by the
  // result.
  if (!UserArchive(program_dir_).AppendFormula(text.toLatin1().toStdString())) {
    messages_.ShowMessage(
        this, WarningText(QStringLiteral("La formula \u00E8 gi\u00E0 presente nell'archivio.")));
  }
  accept();
}

void NewFormulaDialog::BtnExitClick() { reject(); }

}  // namespace vorta
