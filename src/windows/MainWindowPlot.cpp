// The plot command of the main window: clear, choose the formula, draw on the screen, keep the
// picture and report.
#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QScopeGuard>
#include <chrono>
#include <functional>
#include <utility>

#include "plot/DrawMesh.h"
#include "plot/DrawingJob.h"
#include "plot/FormulaChoice.h"
#include "plot/ObservedPoll.h"
#include "plot/PlotReport.h"
#include "services/BusyCursor.h"
#include "services/DeleteKeyPoll.h"
#include "services/DrawnFormula.h"
#include "services/UserMessages.h"
#include "widgets/CapsLineEdit.h"
#include "widgets/DrawingSurfaces.h"
#include "widgets/PictureMedium.h"
#include "widgets/VectorState.h"
#include "windows/MainWindow.h"
#include "windows/PlotObserver.h"

namespace vorta {
namespace {

// The Delete-key poll of a screen drawing. Looking at the key lets the waiting events through,
// some 20 us each time, while the drawing asks after every row and every thousand or so points (a
// few microseconds apart in a default drawing): so the key is looked at on a clock, at most every
// 10 ms, which keeps the looks to a fraction of a percent of any drawing and still stops one well
// within 50 ms of the key going down. The first look, and one every 100 ms after it, also lets
// the growing drawing show.
class ScreenAbortPoll final : public AbortPoll {
 public:
  explicit ScreenAbortPoll(std::function<void()> show) : show_(std::move(show)) {}
  bool AbortRequested() override { return Look(); }
  bool AbortWithinRow() override { return Look(); }

 private:
  static constexpr std::chrono::milliseconds kLookInterval{10};
  static constexpr std::chrono::milliseconds kShowInterval{100};

  bool Look() {
    const auto now = std::chrono::steady_clock::now();
    if (now - last_look_ < kLookInterval) return false;
    last_look_ = now;
    if (!shown_ || now - last_show_ >= kShowInterval) {
      show_();
      shown_ = true;
      last_show_ = now;
    }
    const bool requested = keys_.AbortRequested();
    // What the look painted leaves the drawing at full speed.
    ClearUpperVectorState();
    return requested;
  }

  std::function<void()> show_;
  DeleteKeyPoll keys_;
  std::chrono::steady_clock::time_point last_look_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point last_show_ = last_look_;
  bool shown_ = false;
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

bool MainWindow::PlotRequest::operator==(const PlotRequest& other) const {
  return panel_shown == other.panel_shown && formula_text == other.formula_text &&
         settings == other.settings;
}

MainWindow::PlotRequest MainWindow::CurrentRequest() const {
  return PlotRequest{!formula_panel->isHidden(), formula_field->text(), settings_};
}

void MainWindow::FormResize() {
  if (!size_reports_draw_) return;  // the first drawing, still to come, takes the final size
  // A warning closed for this very request is not shown again; a command under way is
  // BtnDisegnaClick's to answer.
  const bool warned = !command_running_ && refused_ && *refused_ == CurrentRequest();
  if (!warned) BtnDisegnaClick();
}

void MainWindow::BtnCancellaClick() {
  drawing_area->Fill(WindowColour());
  drawing_area->SetLive(false);
  picture->Clear();
  SetHint(QStringLiteral("Tastino destro del mouse per mostrare il menu locale"));
  setWindowTitle(QStringLiteral("Vorta"));
}

void MainWindow::BtnDisegnaClick() {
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

  const FormulaChoice choice = ChooseFormula(!formula_panel->isHidden(), settings_);
  if (choice == FormulaChoice::kPanel &&
      !CheckFormula(*services_.messages, this, formula_field->text())) {
    refused_ = CurrentRequest();
    cursor.Restore();
    SetStatusText(QString());
    formula_field->setFocus();
    return;
  }
  setWindowTitle(DrawingCaption(choice, settings_, formula_field->text()));
  // Nothing is painted before the drawing: a short one replaces the old picture at once, without
  // a blank frame between, and a long one shows the cleared area, the caption and the status text
  // at its first look at the Delete key, 10 ms in, with what it has drawn by then.

  // A failing point ends the drawing silently; what was drawn stays.
  const DrawingOutcome drawn =
      DrawScreen(SourceOf(choice), formula_field->text().toLatin1().toStdString());
  cursor.Restore();
  // The status bar is cleared first: over the drawing area the report shows there at once.
  SetStatusText(QString());
  SetHint(
      QString::fromLatin1(DrawingReport(drawn.milliseconds, drawn.point_count, drawn.interrupted)));

  if (redraw_pending_) {
    redraw_pending_ = false;
    // A Delete that stopped this drawing also stops the redraw a resize asked for meanwhile.
    if (!drawing_.Interrupted) {
      QMetaObject::invokeMethod(
          this, [this] { Guarded([this] { FormResize(); }); }, Qt::QueuedConnection);
    }
  }
}

DrawingOutcome MainWindow::DrawScreen(FormulaSource source, const std::string& formula_text) {
  // The drawing area's picture, for the window's outer size: shown while it grows, stopped by the
  // Delete key (looked at on a clock) or by the window's loss, and kept in picture at the end.
  class AreaPicture final : public PictureMedium {
   public:
    explicit AreaPicture(MainWindow& window)
        : PictureMedium(window.drawing_area->Image(), window.OuterSize(), window.settings_,
                        window.screen_tables_),
          window_(window) {}

    std::optional<PlotTarget> Prepare() override {
      std::optional<PlotTarget> target = PictureMedium::Prepare();
      window_.drawing_running_ = true;
      window_.drawing_area->SetLive(true);
      keys_.emplace([this] { ShowTouched(); });
      unless_lost_.emplace(*keys_, window_.window_lost_);
      poll_.emplace(*unless_lost_, window_.services_.observer);
      return target;
    }
    AbortPoll& Abort() override { return *poll_; }
    void Finish() override {
      Stop();
      window_.CopyToImage();
    }
    void Abandon() override { Stop(); }

   private:
    // The drawing no longer holds the window: the polls go, the Delete key with them. What it
    // drew is known to the drawing area, to be kept or cleared.
    void Stop() {
      poll_.reset();
      unless_lost_.reset();
      keys_.reset();
      window_.drawing_running_ = false;
      ShowTouched();
    }
    // The pixels set so far lie where the horizon has reached.
    void ShowTouched() {
      const PixelRect reached = Reached();
      window_.drawing_area->Drawn(QRect(reached.left, reached.top, reached.right - reached.left,
                                        reached.bottom - reached.top));
    }

    MainWindow& window_;
    std::optional<ScreenAbortPoll> keys_;
    std::optional<UnlessLost> unless_lost_;
    std::optional<ObservedPoll> poll_;
  };

  AreaPicture area(*this);
  return RunDrawing({settings_, source, formula_text}, area, drawing_);
}

void MainWindow::CopyToImage() {
  picture->Keep(drawing_area->Image(), drawing_area->Touched(), WindowColour());
  drawing_area->Fill(WindowColour());
  drawing_area->SetLive(false);
}

void MainWindow::CopiaClick() {
  if (picture->HasPicture()) QGuiApplication::clipboard()->setImage(picture->Picture());
}

}  // namespace vorta
