// The main window: tool bar, formula panel, drawing area, status bar and pop-up menu.
#pragma once

#include <QMainWindow>
#include <QSize>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "plot/DrawingState.h"
#include "plot/PlotTarget.h"
#include "services/ErrorGuard.h"
#include "settings/PlotSettings.h"
#include "windows/PrintDialogHost.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;

namespace vorta {

class CapsLineEdit;
class HintRouter;
class LostWindowWatch;
class PagePrinter;
class PaintBox;
class PlotObserver;
struct DrawingOutcome;
class PictureBox;
class ViewGestures;
struct SurfaceView;

// What the main window takes from outside: where it runs from, how it shows messages, who (if
// anyone) watches its plot commands, and where its files are kept.
struct VortaServices {
  QString executable_path;
  UserMessages* messages = nullptr;  // not owned
  PlotObserver* observer = nullptr;  // not owned; may be null
  // The folder of Vorta.Ini and Vorta.Dat for the program's folder (PreparedDataFolder for the
  // program; it may throw); none: the program's folder itself.
  std::function<std::string(const std::string& program_dir)> data_folder = nullptr;
};

// The outer size that the stored Width and Height ask for: StoredSide of each, as
// ReadStoredWindow (settings/StoredWindow.h) reads them.
QSize AskedOuterSize(int32_t width, int32_t height);

// The print dialog's host, too: it prints what this window would draw.
class MainWindow : public QMainWindow, public PrintDialogHost {
 public:
  // Runs FormCreate; when the executable is not named Vorta.Exe, Created() is false and the
  // program is to end at once. So it is when no folder for the files could be had; that has been
  // shown, and NoDataFolder() is true.
  explicit MainWindow(VortaServices services, QWidget* parent = nullptr);
  ~MainWindow() override;

  bool Created() const { return !data_dir_.empty(); }
  bool NoDataFolder() const { return !program_dir_.empty() && data_dir_.empty(); }
  const std::string& ProgramDirectory() const { return program_dir_; }
  // Where Vorta.Ini and Vorta.Dat are kept.
  const std::string& DataDirectory() const { return data_dir_; }
  std::string SettingsFileName() const;

  // Handlers, one per event, named after the control and the event.
  void FormActivate();
  void FormClose();
  void ApplicationHint(const QString& hint);
  void BtnDisegnaClick();
  // The size report: draws again unless a command is under way or the user has already closed
  // the warning for this very request.
  void FormResize();
  void BtnCancellaClick();
  void BtnEditaClick();
  void BtnExitClick();
  void CopiaClick();
  void CopyToImage();
  // The commands that open a dialog (MainWindowDialogs.cpp).
  void BtnFunzioniClick();
  void BtnSalvaClick();
  void NuovaClick();
  void BtnOpzioniClick();
  void BtnStampaClick();
  void BtnInfoClick();
  // The pop-up menu's view items (MainWindowView.cpp).
  void VistaInizialeClick();
  void SpiegaFormulaClick();

  // Fills the settings from the file, applies the background colour and sets the formula field.
  void LoadPlotSettings();

  // What the window shows and holds, for the commands and the tests.
  QString StatusText() const;
  void SetStatusText(const QString& text) override;
  // Shows text in the status bar until the pointer moves on (a hint would replace it at once).
  void ShowNotice(const QString& text) override;
  UserMessages& Messages() const override { return *services_.messages; }
  QString Hint() const { return statusTip(); }
  const PlotSettings& Settings() const override { return settings_; }
  bool FormulaPanelShown() const override;
  QString FormulaText() const override;
  void FocusFormulaField() override;
  const DrawingState& Drawing() const { return drawing_; }
  bool IsDrawing() const { return drawing_running_; }
  // True while the window, shown without a known frame, still watches for a late one.
  bool WatchingForFrame() const { return watching_for_frame_; }
  PollObserver* Observer() const override;
  // A plot command is under way (a drawing, or its warning).
  bool CommandRunning() const { return command_running_; }
  // The size the screen's layout takes: the window's outer size.
  QSize ReferenceSize() const { return OuterSize(); }
  // Draws the surface seen as view, as "&Disegna" does (a gesture's step); false when a command
  // is under way or the command refused to draw.
  bool DrawView(const SurfaceView& view);

  // The controls, named by kind and role.
  PictureBox* picture = nullptr;
  PaintBox* drawing_area = nullptr;
  QFrame* area_frame = nullptr;
  QFrame* tool_panel = nullptr;
  QFrame* exit_panel = nullptr;
  QStatusBar* status_bar = nullptr;
  QFrame* formula_panel = nullptr;
  QLabel* formula_label = nullptr;
  CapsLineEdit* formula_field = nullptr;
  QPushButton* BtnDisegna = nullptr;
  QPushButton* BtnCancella = nullptr;
  QPushButton* BtnEdita = nullptr;
  QPushButton* BtnFunzioni = nullptr;
  QPushButton* BtnOpzioni = nullptr;
  QPushButton* BtnStampa = nullptr;
  QPushButton* BtnInfo = nullptr;
  QPushButton* BtnExit = nullptr;
  QPushButton* BtnSalva = nullptr;
  QMenu* popup_menu = nullptr;
  QAction* cancella_action = nullptr;
  QAction* funzioni_action = nullptr;
  QAction* nuova_action = nullptr;
  QAction* copia_action = nullptr;
  QAction* vista_action = nullptr;
  QAction* spiega_action = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void BuildControls();
  void FormulaFieldKeyPress(QKeyEvent* event);
  void SetHint(const QString& hint);
  void ApplyBackground();
  // The view items of the pop-up menu, and the gestures on the drawing area and the keys.
  void AddViewCommands();
  // Stores a view a gesture changed that is not in the settings file yet.
  void StoreShownView();
  QColor WindowColour() const;
  // Runs a handler under the application's default error handler.
  template <class Handler>
  void Guarded(Handler&& handler) {
    RunGuarded(*services_.messages, this, std::forward<Handler>(handler));
  }
  // The plot command's drawing on the drawing area, kept in picture when it ends.
  DrawingOutcome DrawScreen(FormulaSource source, const std::string& formula_text);
  // What the window manager's frame adds to the window's size, once it is known.
  std::optional<QSize> FrameExtent() const;
  // The window's size with that frame: what the drawing's layout and the stored size take.
  QSize OuterSize() const { return size() + FrameExtent().value_or(QSize(0, 0)); }
  // Makes the outer size (frame included) the stored one, centred once the frame is known; true
  // when it resized the window.
  bool ApplyStoredOuterSize();
  // The window is on the screen, framed by a window manager if there is one: the stored outer
  // size is made true and the first drawing is queued.
  void FirstExposure();
  // A window manager that frames the window only after showing it: watches for the frame for a
  // short while and then applies the stored outer size once.
  void WatchForFrame();
  // Its X window was destroyed from outside: the program ends, a running drawing stops.
  void WindowLost();

  // What a plot command draws from: after a refused one, size reports leave the area empty
  // until this changes or the user asks again.
  struct PlotRequest {
    bool panel_shown = false;
    QString formula_text;
    PlotSettings settings;
    bool operator==(const PlotRequest& other) const;
  };
  PlotRequest CurrentRequest() const;

  VortaServices services_;
  std::string program_dir_;
  std::string data_dir_;
  PlotSettings settings_;
  DrawingState drawing_;
  HorizonTables screen_tables_;
  std::unique_ptr<HintRouter> hint_router_;
  std::unique_ptr<ViewGestures> view_gestures_;
  std::unique_ptr<PagePrinter> printer_;  // the current printer, made at the first print
  QLabel* status_label_ = nullptr;
  QSize stored_outer_size_;  // from the settings; empty when starting maximised
  std::unique_ptr<LostWindowWatch> lost_window_watch_;
  bool activated_ = false;  // FormActivate has run (once in a run)
  bool first_drawing_queued_ = false;
  bool size_reports_draw_ = false;  // from the first drawing on
  bool command_running_ = false;    // a plot command is under way (warning or drawing)
  bool drawing_running_ = false;    // a drawing holds the window
  bool redraw_pending_ = false;     // a size report came while drawing
  bool window_lost_ = false;
  bool watching_for_frame_ = false;
  std::optional<PlotRequest> refused_;  // the request whose warning the user closed
};

}  // namespace vorta
