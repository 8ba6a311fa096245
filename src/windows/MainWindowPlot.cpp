// The plot command of the main window: clear, choose the formula, draw on the screen, keep the
// picture and report.
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QScopeGuard>
#include <chrono>

#include "platform/BusyCursor.h"
#include "platform/CapsLineEdit.h"
#include "platform/DeleteKeyPoll.h"
#include "platform/DrawingSurfaces.h"
#include "platform/DrawnFormula.h"
#include "platform/SystemColours.h"
#include "platform/UserMessages.h"
#include "plot/DrawMesh.h"
#include "plot/FormulaChoice.h"
#include "plot/ObservedPoll.h"
#include "plot/PlotReport.h"
#include "plot/TargetLayout.h"
#include "windows/PlotObserver.h"
#include "windows/UVorta.h"

namespace vorta {
namespace {

// The Delete-key poll of a screen drawing. Looking at the key lets the waiting events through,
// some 20 us each time, while the drawing asks after every row and every thousand or so points (a
// few microseconds apart in a default drawing): so the key is looked at on a clock, at most every
// 10 ms, which keeps the looks to a fraction of a percent of any drawing and still stops one well
// within 50 ms of the key going down. Every 100 ms a look also lets the growing drawing show.
class ScreenAbortPoll final : public AbortPoll {
 public:
  explicit ScreenAbortPoll(PaintBox& paint_box) : paint_box_(paint_box) {}
  bool AbortRequested() override { return Look(); }
  bool AbortWithinRow() override { return Look(); }

 private:
  static constexpr std::chrono::milliseconds kLookInterval{10};
  static constexpr std::chrono::milliseconds kShowInterval{100};

  bool Look() {
    const auto now = std::chrono::steady_clock::now();
    if (now - last_look_ < kLookInterval) return false;
    last_look_ = now;
    if (now - last_show_ >= kShowInterval) {
      paint_box_.update();
      last_show_ = now;
    }
    return keys_.AbortRequested();
  }

  PaintBox& paint_box_;
  DeleteKeyPoll keys_;
  std::chrono::steady_clock::time_point last_look_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point last_show_ = last_look_;
};

// Ends a drawing also when the window it draws on has been destroyed from outside.
class UnlessLost final : public AbortPoll {
 public:
  UnlessLost(AbortPoll& keys, const bool& lost) : keys_(keys), lost_(lost) {}
  bool AbortRequested() override { return keys_.AbortRequested() || lost_; }
  bool AbortWithinRow() override { return keys_.AbortWithinRow() || lost_; }

 private:
  AbortPoll& keys_;
  const bool& lost_;
};

}  // namespace

bool TFormVorta::PlotRequest::operator==(const PlotRequest& other) const {
  return panel_shown == other.panel_shown && formula_field == other.formula_field &&
         settings == other.settings;
}

TFormVorta::PlotRequest TFormVorta::CurrentRequest() const {
  return PlotRequest{!Panel3->isHidden(), Edit1->text(), settings_};
}

void TFormVorta::FormResize() {
  if (!size_reports_draw_) return;  // the first drawing, still to come, takes the final size
  // A warning closed for this very request is not shown again; a command under way is
  // BtnDisegnaClick's to answer.
  const bool warned = !command_running_ && refused_ && *refused_ == CurrentRequest();
  if (!warned) BtnDisegnaClick();
}

void TFormVorta::BtnCancellaClick() {
  Paint1->Fill(WindowColour());
  Paint1->SetLive(false);
  Image1->Clear();
  setStatusTip(QStringLiteral("Tastino destro del mouse per mostrare il menu locale"));
  setWindowTitle(QStringLiteral("Vorta"));
}

void TFormVorta::BtnDisegnaClick() {
  if (window_lost_) return;
  if (command_running_) {
    // Never one command inside another. A request during a drawing is drawn, sized to the
    // window, once this one has ended; one during a warning is answered by that warning.
    if (drawing_running_) redraw_pending_ = true;
    return;
  }
  command_running_ = true;
  const auto ended = qScopeGuard([this] {
    command_running_ = false;
    if (services_.observer != nullptr) services_.observer->CommandEnded();
  });
  refused_.reset();
  BtnCancellaClick();
  drawing_.PointCount = 0;
  drawing_.Interrupted = false;
  SetStatusText(QStringLiteral("Svolgimento funzione in corso... Premere <Canc> per fermare"));
  BusyCursor cursor;

  const std::string step_problem = MeshStepProblem(settings_);
  if (!step_problem.empty()) {
    cursor.Restore();
    SetStatusText(QString());
    services_.messages->ShowMessage(this, WarningText(QString::fromLatin1(step_problem)));
    refused_ = CurrentRequest();
    return;
  }

  const FormulaChoice choice = ChooseFormula(!Panel3->isHidden(), settings_);
  if (choice == FormulaChoice::kPanel && !CheckFormula(*services_.messages, this, Edit1->text())) {
    refused_ = CurrentRequest();
    cursor.Restore();
    SetStatusText(QString());
    Edit1->setFocus();
    return;
  }
  setWindowTitle(DrawingCaption(choice, settings_, Edit1->text()));
  repaint();

  const auto start = std::chrono::steady_clock::now();
  try {
    DrawScreen(SourceOf(choice), Edit1->text().toLatin1().toStdString());
  } catch (...) {
    // A failing point ends the drawing silently; what was drawn stays.
  }
  CopyToImage();
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  cursor.Restore();
  setStatusTip(QString::fromLatin1(
      DrawingReport(elapsed.count(), drawing_.PointCount, drawing_.Interrupted)));
  SetStatusText(QString());

  if (redraw_pending_) {
    redraw_pending_ = false;
    // A Delete that stopped this drawing also stops the redraw a resize asked for meanwhile.
    if (!drawing_.Interrupted) {
      QMetaObject::invokeMethod(
          this, [this] { Guarded([this] { FormResize(); }); }, Qt::QueuedConnection);
    }
  }
}

void TFormVorta::DrawScreen(FormulaSource source, const std::string& formula_text) {
  QImage& image = Paint1->Image();
  PixelBufferCanvas canvas(reinterpret_cast<uint32_t*>(image.bits()), image.width(), image.height(),
                           static_cast<int32_t>(image.bytesPerLine()),
                           SystemColoursOf(QGuiApplication::palette()));
  const QSize outer = OuterSize();
  PlotTarget target =
      ScreenTarget(outer.width(), outer.height(), settings_, screen_tables_, canvas);

  drawing_running_ = true;
  const auto running = qScopeGuard([this] { drawing_running_ = false; });
  Paint1->SetLive(true);
  ScreenAbortPoll keys(*Paint1);
  UnlessLost unless_lost(keys, window_lost_);
  ObservedPoll poll(unless_lost, services_.observer);
  DrawMesh(settings_, target, source, formula_text, drawing_, poll, nullptr);
}

void TFormVorta::CopyToImage() {
  Image1->SetPicture(Paint1->Image().copy(0, 0, Image1->width(), Image1->height()));
  Paint1->Fill(WindowColour());
  Paint1->SetLive(false);
}

void TFormVorta::Copia1Click() {
  if (Image1->HasPicture()) QGuiApplication::clipboard()->setImage(Image1->Picture());
}

}  // namespace vorta
