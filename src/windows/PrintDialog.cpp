#include "windows/PrintDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>

#include "plot/DrawingJob.h"
#include "plot/FormulaChoice.h"
#include "plot/ObservedPoll.h"
#include "printing/PageMedium.h"
#include "printing/PagePrinter.h"
#include "services/BusyCursor.h"
#include "services/DeleteKeyPoll.h"
#include "services/DrawnFormula.h"
#include "services/ErrorGuard.h"
#include "services/UserMessages.h"
#include "widgets/BarGauge.h"
#include "widgets/Buttons.h"
#include "widgets/DialogFrame.h"

namespace vorta {
namespace {

static_assert(OneEntryPerRoleInOrder(kPrintLayout, PrintControl::kAnnulla));

QRect PlaceOf(PrintControl role) { return PlaceIn(kPrintLayout, role); }
QString CaptionOf(PrintControl role) { return CaptionIn(kPrintLayout, role); }

}  // namespace

PrintDialog::PrintDialog(PrintDialogHost& host, PagePrinter& printer, QWidget* parent)
    : QDialog(parent), host_(host), printer_(printer) {
  BuildControls();
}

void PrintDialog::BuildControls() {
  SetUpDialog(*this, QStringLiteral("Stampa"), QSize(409, 77));
  row_gauge = new BarGauge(-20, 20, this);
  row_gauge->setGeometry(PlaceOf(PrintControl::kRowGauge));
  point_gauge = new BarGauge(-2, 2, this);
  point_gauge->setGeometry(PlaceOf(PrintControl::kPointGauge));
  // The gauges have no caption or hint a screen reader could borrow.
  row_gauge->setAccessibleName(QStringLiteral("Avanzamento in Y"));
  point_gauge->setAccessibleName(QStringLiteral("Avanzamento in X"));

  question_label = new QLabel(CaptionOf(PrintControl::kQuestion), this);
  question_label->setGeometry(PlaceOf(PrintControl::kQuestion));
  question_label->setAlignment(Qt::AlignCenter);
  question_label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  question_label->setFont(FixedPitchFont(16, true));

  title_check = new QCheckBox(CaptionOf(PrintControl::kTitle), this);
  title_check->setGeometry(PlaceOf(PrintControl::kTitle));
  title_check->setChecked(true);
  title_check->setStatusTip(
      QStringLiteral("Scrive il tipo di funzione in alto sulla pagina di stampa"));

  BtnSetup = MakeButton(CaptionOf(PrintControl::kSetup),
                        QStringLiteral("Mostra la finestra per modificare le propriet\u00E0 della "
                                       "stampante"),
                        PlaceOf(PrintControl::kSetup), this);
  BtnStampa = MakeButton(CaptionOf(PrintControl::kStampa), QStringLiteral("Stampa la funzione"),
                         PlaceOf(PrintControl::kStampa), this);
  BtnAnnulla =
      MakeButton(CaptionOf(PrintControl::kAnnulla), QStringLiteral("Chiude questa sessione"),
                 PlaceOf(PrintControl::kAnnulla), this);

  SetTabOrder({title_check, BtnSetup, BtnStampa, BtnAnnulla});

  UserMessages& messages = host_.Messages();
  connect(BtnSetup, &QPushButton::clicked, this,
          GuardedSlot(messages, this, [this] { BtnSetupClick(); }));
  connect(BtnStampa, &QPushButton::clicked, this,
          GuardedSlot(messages, this, [this] { BtnStampaClick(); }));
  connect(BtnAnnulla, &QPushButton::clicked, this, [this] { BtnAnnullaClick(); });
}

void PrintDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (FirstShowing(*event, shown_)) CentreWhenFramed(*this);
}

void PrintDialog::keyPressEvent(QKeyEvent* event) {
  // Enter presses the button that has the focus, and nothing anywhere else; Escape (the
  // dialog's own handling) is "&Annulla".
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (auto* button = qobject_cast<QPushButton*>(focusWidget())) button->click();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void PrintDialog::BtnAnnullaClick() { reject(); }

void PrintDialog::BtnSetupClick() { printer_.Setup(this); }

void PrintDialog::BtnStampaClick() {
  const PlotSettings& settings = host_.Settings();
  // Steps that cannot move X would never end a row: refused as on the screen, nothing printed.
  if (const std::string problem = MeshStepProblem(settings); !problem.empty()) {
    host_.Messages().ShowMessage(this, WarningText(QString::fromLatin1(problem)));
    return;
  }
  BusyCursor cursor;
  host_.SetStatusText(QStringLiteral("Stampa in corso... Premere <Canc> per fermare"));
  // A failure of the printer service leaves the dialog open, the page withdrawn where it can be
  // (the drawing job abandons it), and the status bar no longer saying that printing goes on.
  auto failed = qScopeGuard([this] { host_.SetStatusText(QString()); });
  row_gauge->SetPosition(-20);
  point_gauge->SetPosition(-2);
  PrintSurface(cursor);
  failed.dismiss();

  cursor.Restore();
  // A page that went to a file says where it is; one that waits in a stopped printer's queue,
  // why.
  if (const QString file = printer_.PrintedFile(); !file.isEmpty()) {
    host_.ShowNotice(QStringLiteral("Pagina salvata nel file ") + QDir::toNativeSeparators(file));
  } else if (const QString waiting = printer_.WaitingNotice(); !waiting.isEmpty()) {
    host_.ShowNotice(waiting);
  } else {
    host_.SetStatusText(QString());
  }
  accept();
}

// Once the document is begun a typed formula is checked: a refused one leaves the page to its
// title. The Delete key stops the drawing, the gauges follow it, and with "Titolo" checked the
// formula drawn goes at the top of the page.
class PrintDialog::Page final : public PageMedium {
 public:
  Page(PrintDialog& dialog, BusyCursor& cursor, FormulaChoice choice, const QString& text)
      : PageMedium(dialog.printer_, dialog.page_, dialog.host_.Settings()),
        dialog_(dialog),
        cursor_(cursor),
        choice_(choice),
        text_(text) {}

  std::optional<PlotTarget> Prepare() override {
    std::optional<PlotTarget> target = PageMedium::Prepare();
    if (choice_ == FormulaChoice::kPanel &&
        !CheckFormula(dialog_.host_.Messages(), &dialog_, text_)) {
      cursor_.Restore();
      dialog_.host_.FocusFormulaField();
      return std::nullopt;
    }
    // Watched only from here: while Delete is watched no input reaches any window, so the
    // check's message box comes first.
    keys_.emplace();
    abort_.emplace(*keys_, dialog_.host_.Observer());
    drawn_ = true;
    return target;
  }
  AbortPoll& Abort() override { return *abort_; }
  MeshGauges* Gauges() override { return &dialog_; }
  void Finish() override {
    abort_.reset();
    keys_.reset();
    if (dialog_.title_check->isChecked()) {
      // Nothing drawn: the title is the selected formula's.
      PagePlot::WriteTitle(printer_, drawn_ ? DrawnFormula(choice_, settings_, text_)
                                            : QString::fromLatin1(settings_.FunMemForm));
    }
    PageMedium::Finish();
  }

 private:
  PrintDialog& dialog_;
  BusyCursor& cursor_;
  FormulaChoice choice_;
  QString text_;
  std::optional<DeleteKeyPoll> keys_;
  std::optional<ObservedPoll> abort_;
  bool drawn_ = false;
};

void PrintDialog::PrintSurface(BusyCursor& cursor) {
  const PlotSettings& settings = host_.Settings();
  const FormulaChoice choice = ChooseFormula(host_.FormulaPanelShown(), settings);
  const QString text = host_.FormulaText();
  Page page(*this, cursor, choice, text);
  RunDrawing({settings, SourceOf(choice), text.toLatin1().toStdString()}, page, page_.State());
}

void PrintDialog::SetGauge1(int32_t position) { row_gauge->SetPosition(position); }

void PrintDialog::SetGauge2(int32_t position) { point_gauge->SetPosition(position); }

}  // namespace vorta
