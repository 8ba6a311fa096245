/*
 * Builds a modal-style form at fixed pixel places and turns the text typed in Edit1 into an entry
 * of the user archive. The constructor sizes the dialog, then creates the controls and connects
 * the buttons. Saving reads the field, checks it, appends it and accepts; leaving rejects and
 * writes nothing. The caller can tell the two apart by the dialog's result.
 */
#include "windows/UNuova.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "archive/UserArchive.h"
#include "platform/Buttons.h"
#include "platform/CapsLineEdit.h"
#include "platform/DialogFrame.h"
#include "platform/ErrorGuard.h"
#include "platform/UserMessages.h"

namespace vorta {
namespace {

// Black: a label would take the blue of its group box's caption.
QLabel* MakeHelpLabel(const QString& text, const QFont& font, QPoint at, QWidget* parent) {
  return MakeLabel(text, font, Qt::black, at, parent);
}

}  // namespace

// Only a reference to messages is kept, so it must outlive the dialog; program_dir is moved into
// the dialog's own copy.
TFormNuova::TFormNuova(std::string program_dir, UserMessages& messages, QWidget* parent)
    : QDialog(parent), program_dir_(std::move(program_dir)), messages_(messages) {
  SetUpDialog(*this, QStringLiteral("Nuova Formula"), QSize(376, 239));
  BuildControls();
}

// Places inside a group box count from that box's corner, the others from the dialog's. The boxes
// end at x 4 + 277 = 281, clear of the buttons at 292, and the lower one at y 64 + 174 = 238, just
// inside the height of 239.
void TFormNuova::BuildControls() {
  GroupBox1 = MakeGroupBox(QStringLiteral("Formula"), QRect(4, 4, 277, 57), this);
  Label1 = MakeHelpLabel(QStringLiteral("Z ="), FixedPitchFont(13, true), QPoint(8, 24), GroupBox1);
  Edit1 = new CapsLineEdit(GroupBox1);
  Edit1->setGeometry(40, 20, 221, 22);
  Edit1->setFont(FixedPitchFont(13, true));
  Edit1->setStatusTip(QStringLiteral("Scrivere la funzione rispettando i criteri sotto elencati"));

  GroupBox3 = MakeGroupBox(QStringLiteral("Caratteri disponibili"), QRect(4, 64, 277, 174), this);
  const QFont fixed = FixedPitchFont(11, true);
  Label3 = MakeHelpLabel(QStringLiteral("Variabile x = X"), fixed, QPoint(8, 16), GroupBox3);
  Label4 = MakeHelpLabel(QStringLiteral("Variabile y = Y"), fixed, QPoint(8, 32), GroupBox3);
  Label8 = MakeHelpLabel(QStringLiteral("Parentesi   = ()"), fixed, QPoint(8, 48), GroupBox3);
  Label9 = MakeHelpLabel(QStringLiteral("Operatori   = +-/*"), fixed, QPoint(8, 64), GroupBox3);
  Label5 = MakeHelpLabel(QStringLiteral("Coseno     = Cos"), fixed, QPoint(148, 16), GroupBox3);
  Label6 = MakeHelpLabel(QStringLiteral("Seno       = Sin"), fixed, QPoint(148, 32), GroupBox3);
  Label7 = MakeHelpLabel(QStringLiteral("Rad.quadr. = Sqrt"), fixed, QPoint(148, 48), GroupBox3);
  Bevel1 = new QFrame(GroupBox3);
  Bevel1->setFrameShape(QFrame::HLine);
  Bevel1->setFrameShadow(QFrame::Sunken);
  Bevel1->setGeometry(11, 78, 256, 7);
  QFont bold = font();
  bold.setBold(true);
  Label10 = MakeHelpLabel(QStringLiteral("-Numeri Interi max 2 caratteri"), bold, QPoint(5, 86),
                          GroupBox3);
  Label2 =
      MakeHelpLabel(QStringLiteral("-Utilizzare sempre le parentesi per calcoli          "
                                   "complessi, e per operazioni di moltiplicazione. -ESEMPIO:"),
                    bold, QPoint(5, 98), GroupBox3);
  // Wrapped in a fixed box, this note ends at y 98 + 41 = 139, one pixel above Label11 at 140; a
  // longer text or larger font needs the labels below moved.
  Label2->setWordWrap(true);
  Label2->setFixedSize(266, 41);
  Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Label11 =
      MakeHelpLabel(QStringLiteral("X*Y+X/2 = (X*Y)+(X/2)"), bold, QPoint(11, 140), GroupBox3);
  Label12 =
      MakeHelpLabel(QStringLiteral("CosX+SenY = Cos(X)+Sen(Y)"), bold, QPoint(11, 155), GroupBox3);

  const QSize button_size(75, 25);
  BtnSalva = MakeButton(QStringLiteral("&Salva"), QStringLiteral("Salva la funzione nell'archivio"),
                        button_size, this);
  BtnSalva->move(292, 152);
  BtnExit = MakeExitButton(button_size, this);
  BtnExit->move(292, 184);

  SetTabOrder({Edit1, BtnSalva, BtnExit});
  Edit1->setFocus();

  // An exception while saving leaves BtnSalvaClick before accept(), so the dialog stays open with
  // its text.
  connect(BtnSalva, &QPushButton::clicked, this,
          GuardedSlot(messages_, this, [this] { BtnSalvaClick(); }));
  connect(BtnExit, &QPushButton::clicked, this, [this] { BtnExitClick(); });
}

void TFormNuova::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (FirstShowing(*event, shown_)) CentreOnScreen(*this);
}

void TFormNuova::BtnSalvaClick() {
  const QString text = Edit1->text();
  // A refused formula stays in the field for correction.
  if (!CheckFormula(messages_, this, text)) return;
  // False means a duplicate, which only warns: control still reaches accept(), so an accepted
  // result means the formula is in the archive, not that it was added now.
  if (!UserArchive(program_dir_).AppendFormula(text.toLatin1().toStdString())) {
    messages_.ShowMessage(
        this, WarningText(QStringLiteral("La formula \u00E8 gi\u00E0 presente nell'archivio.")));
  }
  accept();
}

// QDialog sends Escape and the close box to reject() too, so all three ways out give the same
// result.
void TFormNuova::BtnExitClick() { reject(); }

}  // namespace vorta
