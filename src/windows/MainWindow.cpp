#include "windows/MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "printing/PagePrinter.h"
#include "services/ErrorGuard.h"
#include "services/HintRouter.h"
#include "services/LostWindowWatch.h"
#include "services/SystemColours.h"
#include "services/UserMessages.h"
#include "settings/IniProfile.h"
#include "settings/ProgramFolder.h"
#include "settings/StoredWindow.h"
#include "widgets/Buttons.h"
#include "widgets/CapsLineEdit.h"
#include "widgets/DialogFrame.h"
#include "widgets/DrawingSurfaces.h"
#include "windows/ViewGestures.h"

namespace vorta {
namespace {

constexpr char16_t kHintCancella[] = u"Cancella lo schermo da disegno";
constexpr char16_t kHintFunzioni[] = u"Mostra le funzioni disponibili e quelle impostate da utente";

// The tool bar's buttons.
QPushButton* MakeButton(const QString& caption, const QString& hint, QWidget* parent) {
  return vorta::MakeButton(caption, hint, QSize(60, 21), parent);
}

QFrame* MakePanel(int height, QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setFixedHeight(height);
  // Panels keep the button face whatever the window's background colour is.
  panel->setAutoFillBackground(true);
  QPalette palette = QGuiApplication::palette();
  palette.setColor(QPalette::Window, palette.color(QPalette::Button));
  panel->setPalette(palette);
  return panel;
}

}  // namespace

QSize AskedOuterSize(int32_t width, int32_t height) {
  return QSize(StoredSide(width), StoredSide(height));
}

MainWindow::MainWindow(VortaServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      screen_tables_(kScreenMaxColumns, kScreenMinColumns) {
  FormCreate();
}

MainWindow::~MainWindow() = default;

std::string MainWindow::SettingsFileName() const {
  return data_dir_ + "/" + std::string(kIniFileName);
}

void MainWindow::FormCreate() {
  program_dir_ = ProgramDir("Vorta.Exe", services_.executable_path.toStdString());
  if (program_dir_.empty()) return;
  if (!services_.data_folder) {
    data_dir_ = program_dir_;
  } else {
    // No window is shown yet: the message stands on its own, in the middle of the screen.
    RunGuarded(Messages(), nullptr, [this] { data_dir_ = services_.data_folder(program_dir_); });
    if (data_dir_.empty()) return;
  }

  setWindowTitle(QStringLiteral("Vorta"));
  BuildControls();
  hint_router_ =
      std::make_unique<HintRouter>([this](const QString& hint) { ApplicationHint(hint); });
  lost_window_watch_ = std::make_unique<LostWindowWatch>(*this, [this] { WindowLost(); });

  const IniProfile ini(SettingsFileName());
  const StoredWindow stored = ReadStoredWindow(ini);
  if (stored.maximised) {
    // Restoring a maximised window gives the design size.
    resize(stored.width, stored.height);
    setWindowState(Qt::WindowMaximized);
  } else {
    // Never larger than the screen can show: a huge window would only eat memory.
    stored_outer_size_ = QSize(stored.width, stored.height);
    if (const QScreen* screen = this->screen()) {
      stored_outer_size_ = stored_outer_size_.boundedTo(screen->availableGeometry().size());
    }
    // The frame is not known before the first showing; ApplyStoredOuterSize corrects then.
    resize(stored_outer_size_);
  }
}

void MainWindow::BuildControls() {
  // The program's small dialog font: the tool bar's captions fit its 60-pixel buttons.
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);
  auto* client = new QWidget(this);
  auto* column = new QVBoxLayout(client);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  tool_panel = MakePanel(31, client);
  auto* tools = new QHBoxLayout(tool_panel);
  tools->setContentsMargins(4, 4, 2, 4);
  tools->setSpacing(0);
  BtnDisegna = MakeButton(QStringLiteral("&Disegna"),
                          QStringLiteral("Lancia la funzione selezionata e la disegna con i "
                                         "parametri impostati"),
                          tool_panel);
  BtnCancella =
      MakeButton(QStringLiteral("&Cancella"), QString::fromUtf16(kHintCancella), tool_panel);
  BtnEdita = MakeButton(QStringLiteral("&Edita"),
                        QStringLiteral("Mostra/Nasconde il campo per modificare la formula, o "
                                       "crearne una diversa."),
                        tool_panel);
  BtnFunzioni =
      MakeButton(QStringLiteral("&Funzioni..."), QString::fromUtf16(kHintFunzioni), tool_panel);
  BtnOpzioni =
      MakeButton(QStringLiteral("&Opzioni..."),
                 QStringLiteral("Modifica i parametri per disegnare la funzione"), tool_panel);
  BtnStampa = MakeButton(QStringLiteral("&Stampa"),
                         QStringLiteral("Stampa il disegno con i parametri impostati (escluso lo "
                                        "sfondo)"),
                         tool_panel);
  BtnInfo = MakeButton(QStringLiteral("&Info"), QStringLiteral("Circa l'Autore..."), tool_panel);
  for (QPushButton* button :
       {BtnDisegna, BtnCancella, BtnEdita, BtnFunzioni, BtnOpzioni, BtnStampa, BtnInfo}) {
    tools->addWidget(button);
  }
  tools->addStretch(1);
  exit_panel = new QFrame(tool_panel);
  exit_panel->setFixedWidth(73);
  auto* exit_box = new QHBoxLayout(exit_panel);
  exit_box->setContentsMargins(0, 0, 0, 0);
  BtnExit = MakeButton(QStringLiteral("&Exit"), QStringLiteral("Esce dal programma"), exit_panel);
  // "&Edita" comes first with the same letter and so owns Alt+E; shared, the key would only move
  // the focus between the two. Escape, a click and the close box still close.
  BtnExit->setShortcut(QKeySequence());
  SetBold(*BtnExit);
  exit_box->addWidget(BtnExit, 0, Qt::AlignCenter);
  tools->addWidget(exit_panel);
  column->addWidget(tool_panel);

  formula_panel = MakePanel(28, client);
  auto* formula_row = new QHBoxLayout(formula_panel);
  formula_row->setContentsMargins(6, 2, 6, 2);
  formula_label = new QLabel(QStringLiteral("Formula"), formula_panel);
  SetTextColour(*formula_label, Qt::blue);
  formula_field = new CapsLineEdit(formula_panel);
  formula_field->setFixedWidth(247);
  // The label names the field, also for a screen reader.
  formula_label->setBuddy(formula_field);
  formula_field->installEventFilter(this);
  BtnSalva =
      MakeButton(QStringLiteral("Sal&va..."),
                 QStringLiteral("Salva la formula nell'archivio dell'utente"), formula_panel);
  formula_row->addWidget(formula_label);
  formula_row->addWidget(formula_field);
  formula_row->addWidget(BtnSalva);
  formula_row->addStretch(1);
  formula_panel->hide();
  column->addWidget(formula_panel);

  // The drawing area: the picture, the paint box above it, the bevel above both, one cell.
  auto* area = new DrawingStack(client);
  picture = new PictureBox(area);
  drawing_area = new PaintBox(area);
  area_frame = new QFrame(area);
  area_frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  area_frame->setAttribute(Qt::WA_TransparentForMouseEvents);
  for (QWidget* layer : std::initializer_list<QWidget*>{picture, drawing_area, area_frame}) {
    area->Stack(layer);
  }
  // Hints over the area come from the pointer moving, not only from entering.
  drawing_area->setMouseTracking(true);
  column->addWidget(area, 1);
  setCentralWidget(client);

  status_bar = new QStatusBar(this);
  status_bar->setSizeGripEnabled(false);
  status_bar->setAttribute(Qt::WA_TransparentForMouseEvents);
  status_bar->setAutoFillBackground(true);
  status_bar->setPalette(tool_panel->palette());
  status_label_ = new QLabel(status_bar);
  status_bar->addWidget(status_label_, 1);
  setStatusBar(status_bar);

  popup_menu = new QMenu(this);
  cancella_action = popup_menu->addAction(QStringLiteral("&Cancella"));
  cancella_action->setStatusTip(QString::fromUtf16(kHintCancella));
  funzioni_action = popup_menu->addAction(QStringLiteral("&Funzioni"));
  funzioni_action->setStatusTip(QString::fromUtf16(kHintFunzioni));
  nuova_action = popup_menu->addAction(QStringLiteral("&Nuova"));
  nuova_action->setStatusTip(QStringLiteral("Crea una nuova funzione e la salva nell'archivio"));
  copia_action = popup_menu->addAction(QStringLiteral("Co&pia"));
  copia_action->setStatusTip(QStringLiteral("Copia la funzione negli appunti"));
  AddViewCommands();
  for (QWidget* owner : std::initializer_list<QWidget*>{picture, drawing_area}) {
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(owner, &QWidget::customContextMenuRequested, this,
            [this, owner](const QPoint& at) { popup_menu->popup(owner->mapToGlobal(at)); });
  }
  // The desktop's keys for a context menu open it from anywhere in the window, at the drawing's
  // centre, where the keyboard user has no pointer to point with.
  for (const QKeySequence& keys :
       {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
    auto* menu_key = new QShortcut(keys, this);
    menu_key->setContext(Qt::WindowShortcut);
    connect(menu_key, &QShortcut::activated, this, [this] {
      popup_menu->popup(drawing_area->mapToGlobal(drawing_area->rect().center()));
    });
  }

  // Keyboard focus: the tool bar, then the formula panel.
  SetTabOrder({BtnDisegna, BtnCancella, BtnEdita, BtnFunzioni, BtnOpzioni, BtnStampa, BtnExit,
               BtnInfo, formula_field, BtnSalva});

  UserMessages& messages = Messages();
  const auto cancella = [this] { BtnCancellaClick(); };
  const auto funzioni = [this] { BtnFunzioniClick(); };
  connect(BtnDisegna, &QPushButton::clicked, this,
          GuardedSlot(messages, this, [this] { BtnDisegnaClick(); }));
  connect(BtnCancella, &QPushButton::clicked, this, GuardedSlot(messages, this, cancella));
  connect(cancella_action, &QAction::triggered, this, GuardedSlot(messages, this, cancella));
  connect(BtnEdita, &QPushButton::clicked, this,
          GuardedSlot(messages, this, [this] { BtnEditaClick(); }));
  connect(BtnExit, &QPushButton::clicked, this,
          GuardedSlot(messages, this, [this] { BtnExitClick(); }));
  connect(copia_action, &QAction::triggered, this,
          GuardedSlot(messages, this, [this] { CopiaClick(); }));
  connect(BtnFunzioni, &QPushButton::clicked, this, GuardedSlot(messages, this, funzioni));
  connect(funzioni_action, &QAction::triggered, this, GuardedSlot(messages, this, funzioni));
  connect(BtnSalva, &QPushButton::clicked, this,
          GuardedSlot(messages, this, [this] { BtnSalvaClick(); }));
  connect(nuova_action, &QAction::triggered, this,
          GuardedSlot(messages, this, [this] { NuovaClick(); }));
  connect(BtnOpzioni, &QPushButton::clicked, this,
          GuardedSlot(messages, this, [this] { BtnOpzioniClick(); }));
  connect(BtnStampa, &QPushButton::clicked, this,
          GuardedSlot(messages, this, [this] { BtnStampaClick(); }));
  connect(BtnInfo, &QPushButton::clicked, this,
          GuardedSlot(messages, this, [this] { BtnInfoClick(); }));
  // Escape anywhere in the window presses the cancel button.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, BtnExit, &QPushButton::click);
}

void MainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (activated_) return;
  if (!isMaximized()) {
    ApplyStoredOuterSize();
    CentreOnScreen(*this);
  }
  Guarded([this] { FormActivate(); });
  activated_ = true;
  // The first drawing waits until the window is on the screen (an error shown by FormActivate may
  // already have let that happen).
  if (windowHandle()->isExposed()) {
    FirstExposure();
  } else {
    windowHandle()->installEventFilter(this);
  }
}

void MainWindow::FirstExposure() {
  // A window manager frames a window before it maps it, so the frame is known by now; the size
  // report of this correction comes before the first drawing and is not drawn on its own.
  if (FrameExtent()) {
    ApplyStoredOuterSize();
  } else {
    WatchForFrame();
  }
  first_drawing_queued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        size_reports_draw_ = true;
        Guarded([this] { BtnDisegnaClick(); });
      },
      Qt::QueuedConnection);
}

void MainWindow::WatchForFrame() {
  auto* watch = new QTimer(this);
  QElapsedTimer clock;
  clock.start();
  watch->setInterval(20);
  watching_for_frame_ = true;
  connect(watch, &QTimer::timeout, this, [this, watch, clock] {
    const bool framed = FrameExtent().has_value();
    if (!framed && clock.elapsed() < 2000) return;
    watching_for_frame_ = false;
    watch->stop();
    watch->deleteLater();
    // Its size report draws again at the corrected size.
    if (framed) ApplyStoredOuterSize();
  });
  watch->start();
}

std::optional<QSize> MainWindow::FrameExtent() const { return vorta::FrameExtent(*this); }

bool MainWindow::ApplyStoredOuterSize() {
  if (stored_outer_size_.isEmpty() || isMaximized()) return false;
  const std::optional<QSize> frame = FrameExtent();
  const QSize client = stored_outer_size_ - frame.value_or(QSize(0, 0));
  const bool resized = client != size();
  if (resized) resize(client);
  // Placed before its frame was known, the window is centred again as the outer window it is.
  if (frame) CentreWhenFramed(*this);
  return resized;
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Guarded([this] { FormResize(); });
}

void MainWindow::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose && !first_drawing_queued_ &&
      windowHandle()->isExposed()) {
    windowHandle()->removeEventFilter(this);
    FirstExposure();
    return false;
  }
  if (watched == formula_field && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    FormulaFieldKeyPress(key);
    return key->isAccepted();
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::FormulaFieldKeyPress(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    Guarded([this] { BtnDisegnaClick(); });
    event->accept();  // swallowed: the field never sees it
    return;
  }
  event->ignore();
}

void MainWindow::FormActivate() {
  // The aspect divisor is set even when the load fails part-way.
  const auto set_aspect = qScopeGuard([this] { settings_.AspectDivisor = kAspectDivisor; });
  LoadPlotSettings();
}

void MainWindow::FormClose() {
  StoreShownView();
  // A settings file that cannot be written is reported, but never keeps the program open.
  Guarded([this] {
    IniProfile ini(SettingsFileName());
    const QSize outer = OuterSize();
    ini.WriteInteger(kSectionPrincipale, kKeyWidth, outer.width());
    ini.WriteInteger(kSectionPrincipale, kKeyHeight, outer.height());
    ini.WriteInteger(kSectionPrincipale, kKeyStato, isMaximized() ? 1 : 0);
  });
}

void MainWindow::ApplicationHint(const QString& hint) { SetStatusText(hint); }

void MainWindow::SetHint(const QString& hint) {
  setStatusTip(hint);
  hint_router_->OwnHintChanged(*this);
}

void MainWindow::BtnEditaClick() {
  formula_panel->setVisible(!formula_panel->isVisible());
  if (!formula_panel->isHidden()) {
    formula_field->setFocus();
    BtnEdita->setText(QStringLiteral("NO &Edita"));
  } else {
    BtnEdita->setText(QStringLiteral("&Edita"));
  }
  BtnCancellaClick();
}

void MainWindow::BtnExitClick() { close(); }

void MainWindow::WindowLost() {
  // Nothing is left to show or to save the geometry of; a running drawing sees this and stops.
  window_lost_ = true;
  QCoreApplication::exit(0);
}

void MainWindow::LoadPlotSettings() {
  const IniProfile ini(SettingsFileName());
  std::string stored_formula;
  {
    // Also when a later key fails: the colour was taken before it.
    const auto apply_background = qScopeGuard([this] { ApplyBackground(); });
    vorta::LoadPlotSettings(ini, settings_, stored_formula);
  }
  formula_field->setText(QString::fromLatin1(stored_formula));
}

QString MainWindow::StatusText() const { return status_label_->text(); }

void MainWindow::SetStatusText(const QString& text) { status_label_->setText(text); }

void MainWindow::ShowNotice(const QString& text) { hint_router_->Hold(text); }

QColor MainWindow::WindowColour() const {
  return ToQColor(settings_.ColoreSfondo, QGuiApplication::palette());
}

void MainWindow::ApplyBackground() {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, WindowColour());
  setPalette(palette);
}

}  // namespace vorta
