#include "windows/UVorta.h"

#include <QAction>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFrame>
#include <QGridLayout>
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

#include "platform/Buttons.h"
#include "platform/CapsLineEdit.h"
#include "platform/DialogFrame.h"
#include "platform/DrawingSurfaces.h"
#include "platform/ErrorGuard.h"
#include "platform/HintRouter.h"
#include "platform/LostWindowWatch.h"
#include "platform/PagePrinter.h"
#include "platform/SystemColours.h"
#include "platform/UserMessages.h"
#include "settings/IniProfile.h"
#include "settings/StoredWindow.h"
#include "settings/UServizi.h"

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

TFormVorta::TFormVorta(VortaServices services, QWidget* parent)
    : QMainWindow(parent),
      services_(std::move(services)),
      screen_tables_(kScreenMaxColumns, kScreenMinColumns) {
  FormCreate();
}

TFormVorta::~TFormVorta() = default;

std::string TFormVorta::SettingsFileName() const {
  return program_dir_ + "/" + std::string(kIniFileName);
}

void TFormVorta::FormCreate() {
  program_dir_ = ProgramDir("Vorta.Exe", services_.executable_path.toStdString());
  if (program_dir_.empty()) return;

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

void TFormVorta::BuildControls() {
  // The program's small dialog font: the tool bar's captions fit its 60-pixel buttons.
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);
  auto* client = new QWidget(this);
  auto* column = new QVBoxLayout(client);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  Panel1 = MakePanel(31, client);
  auto* tools = new QHBoxLayout(Panel1);
  tools->setContentsMargins(4, 4, 2, 4);
  tools->setSpacing(0);
  BtnDisegna = MakeButton(QStringLiteral("&Disegna"),
                          QStringLiteral("Lancia la funzione selezionata e la disegna con i "
                                         "parametri impostati"),
                          Panel1);
  BtnCancella = MakeButton(QStringLiteral("&Cancella"), QString::fromUtf16(kHintCancella), Panel1);
  BtnEdita = MakeButton(QStringLiteral("&Edita"),
                        QStringLiteral("Mostra/Nasconde il campo per modificare la formula, o "
                                       "crearne una diversa."),
                        Panel1);
  BtnFunzioni =
      MakeButton(QStringLiteral("&Funzioni..."), QString::fromUtf16(kHintFunzioni), Panel1);
  BtnOpzioni = MakeButton(QStringLiteral("&Opzioni..."),
                          QStringLiteral("Modifica i parametri per disegnare la funzione"), Panel1);
  BtnStampa = MakeButton(QStringLiteral("&Stampa"),
                         QStringLiteral("Stampa il disegno con i parametri impostati (escluso lo "
                                        "sfondo)"),
                         Panel1);
  BtnInfo = MakeButton(QStringLiteral("&Info"), QStringLiteral("Circa l'Autore..."), Panel1);
  for (QPushButton* button :
       {BtnDisegna, BtnCancella, BtnEdita, BtnFunzioni, BtnOpzioni, BtnStampa, BtnInfo}) {
    tools->addWidget(button);
  }
  tools->addStretch(1);
  Panel2 = new QFrame(Panel1);
  Panel2->setFixedWidth(73);
  auto* exit_box = new QHBoxLayout(Panel2);
  exit_box->setContentsMargins(0, 0, 0, 0);
  BtnExit = MakeButton(QStringLiteral("&Exit"), QStringLiteral("Esce dal programma"), Panel2);
  // "&Edita" comes first with the same letter and so owns Alt+E; shared, the key would only move
  // the focus between the two. Escape, a click and the close box still close.
  BtnExit->setShortcut(QKeySequence());
  SetBold(*BtnExit);
  exit_box->addWidget(BtnExit, 0, Qt::AlignCenter);
  tools->addWidget(Panel2);
  column->addWidget(Panel1);

  Panel3 = MakePanel(28, client);
  auto* formula_row = new QHBoxLayout(Panel3);
  formula_row->setContentsMargins(6, 2, 6, 2);
  Label1 = new QLabel(QStringLiteral("Formula"), Panel3);
  SetTextColour(*Label1, Qt::blue);
  Edit1 = new CapsLineEdit(Panel3);
  Edit1->setFixedWidth(247);
  Edit1->installEventFilter(this);
  BtnSalva = MakeButton(QStringLiteral("Sal&va..."),
                        QStringLiteral("Salva la formula nell'archivio dell'utente"), Panel3);
  formula_row->addWidget(Label1);
  formula_row->addWidget(Edit1);
  formula_row->addWidget(BtnSalva);
  formula_row->addStretch(1);
  Panel3->hide();
  column->addWidget(Panel3);

  // The drawing area: the picture, the paint box above it, the bevel above both, one cell.
  auto* area = new QWidget(client);
  auto* stack = new QGridLayout(area);
  stack->setContentsMargins(0, 0, 0, 0);
  Image1 = new PictureBox(area);
  Paint1 = new PaintBox(area);
  Bevel1 = new QFrame(area);
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Bevel1->setAttribute(Qt::WA_TransparentForMouseEvents);
  for (QWidget* layer : std::initializer_list<QWidget*>{Image1, Paint1, Bevel1}) {
    stack->addWidget(layer, 0, 0);
  }
  // Hints over the area come from the pointer moving, not only from entering.
  Paint1->setMouseTracking(true);
  column->addWidget(area, 1);
  setCentralWidget(client);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->setAttribute(Qt::WA_TransparentForMouseEvents);
  StatusBar1->setAutoFillBackground(true);
  StatusBar1->setPalette(Panel1->palette());
  status_label_ = new QLabel(StatusBar1);
  StatusBar1->addWidget(status_label_, 1);
  setStatusBar(StatusBar1);

  PopupMenu1 = new QMenu(this);
  Cancella1 = PopupMenu1->addAction(QStringLiteral("&Cancella"));
  Cancella1->setStatusTip(QString::fromUtf16(kHintCancella));
  Funzioni1 = PopupMenu1->addAction(QStringLiteral("&Funzioni"));
  Funzioni1->setStatusTip(QString::fromUtf16(kHintFunzioni));
  Nuova1 = PopupMenu1->addAction(QStringLiteral("&Nuova"));
  Nuova1->setStatusTip(QStringLiteral("Crea una nuova funzione e la salva nell'archivio"));
  Copia1 = PopupMenu1->addAction(QStringLiteral("Co&pia"));
  Copia1->setStatusTip(QStringLiteral("Copia la funzione negli appunti"));
  for (QWidget* owner : std::initializer_list<QWidget*>{Image1, Paint1}) {
    owner->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(owner, &QWidget::customContextMenuRequested, this,
            [this, owner](const QPoint& at) { PopupMenu1->popup(owner->mapToGlobal(at)); });
  }

  // Keyboard focus: the tool bar, then the formula panel.
  SetTabOrder({BtnDisegna, BtnCancella, BtnEdita, BtnFunzioni, BtnOpzioni, BtnStampa, BtnExit,
               BtnInfo, Edit1, BtnSalva});

  UserMessages& messages = Messages();
  const auto cancella = [this] { BtnCancellaClick(); };
  const auto funzioni = [this] { BtnFunzioniClick(); };
  connect(BtnDisegna, &QPushButton::clicked, this,
          GuardedSlot(messages, this, [this] { BtnDisegnaClick(); }));
  connect(BtnCancella, &QPushButton::clicked, this, GuardedSlot(messages, this, cancella));
  connect(Cancella1, &QAction::triggered, this, GuardedSlot(messages, this, cancella));
  connect(BtnEdita, &QPushButton::clicked, this,
          GuardedSlot(messages, this, [this] { BtnEditaClick(); }));
  connect(BtnExit, &QPushButton::clicked, this,
          GuardedSlot(messages, this, [this] { BtnExitClick(); }));
  connect(Copia1, &QAction::triggered, this,
          GuardedSlot(messages, this, [this] { Copia1Click(); }));
  connect(BtnFunzioni, &QPushButton::clicked, this, GuardedSlot(messages, this, funzioni));
  connect(Funzioni1, &QAction::triggered, this, GuardedSlot(messages, this, funzioni));
  connect(BtnSalva, &QPushButton::clicked, this,
          GuardedSlot(messages, this, [this] { BtnSalvaClick(); }));
  connect(Nuova1, &QAction::triggered, this,
          GuardedSlot(messages, this, [this] { Nuova1Click(); }));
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

void TFormVorta::showEvent(QShowEvent* event) {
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

void TFormVorta::FirstExposure() {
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

void TFormVorta::WatchForFrame() {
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

std::optional<QSize> TFormVorta::FrameExtent() const {
  // Asked of the window itself: the widget keeps the frame it learnt at its last move or resize,
  // which may predate the window manager's frame, and a watch for the frame would never see it.
  // While the window is being mapped, the frame may still be a placeholder smaller than the
  // window (negative margins); taken as a frame, it would grow the window by its own size.
  const QWindow* window = windowHandle();
  if (window == nullptr) return std::nullopt;
  const QMargins margins = window->frameMargins();
  if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0) {
    return std::nullopt;
  }
  const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
  if (frame.isNull()) return std::nullopt;
  return frame;
}

bool TFormVorta::ApplyStoredOuterSize() {
  if (stored_outer_size_.isEmpty() || isMaximized()) return false;
  const std::optional<QSize> frame = FrameExtent();
  const QSize client = stored_outer_size_ - frame.value_or(QSize(0, 0));
  if (client == size()) return false;
  resize(client);
  return true;
}

void TFormVorta::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  Guarded([this] { FormResize(); });
}

void TFormVorta::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

bool TFormVorta::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose && !first_drawing_queued_ &&
      windowHandle()->isExposed()) {
    windowHandle()->removeEventFilter(this);
    FirstExposure();
    return false;
  }
  if (watched == Edit1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    Edit1KeyPress(key);
    return key->isAccepted();
  }
  return QMainWindow::eventFilter(watched, event);
}

void TFormVorta::Edit1KeyPress(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    Guarded([this] { BtnDisegnaClick(); });
    event->accept();  // swallowed: the field never sees it
    return;
  }
  event->ignore();
}

void TFormVorta::FormActivate() {
  // The aspect divisor is set even when the load fails part-way.
  const auto set_aspect = qScopeGuard([this] { settings_.AspectDivisor = kAspectDivisor; });
  LoadPlotSettings();
}

void TFormVorta::FormClose() {
  // A settings file that cannot be written is reported, but never keeps the program open.
  Guarded([this] {
    IniProfile ini(SettingsFileName());
    const QSize outer = OuterSize();
    ini.WriteInteger(kSectionPrincipale, kKeyWidth, outer.width());
    ini.WriteInteger(kSectionPrincipale, kKeyHeight, outer.height());
    ini.WriteInteger(kSectionPrincipale, kKeyStato, isMaximized() ? 1 : 0);
  });
}

void TFormVorta::ApplicationHint(const QString& hint) { SetStatusText(hint); }

void TFormVorta::BtnEditaClick() {
  Panel3->setVisible(!Panel3->isVisible());
  if (!Panel3->isHidden()) {
    Edit1->setFocus();
    BtnEdita->setText(QStringLiteral("NO &Edita"));
  } else {
    BtnEdita->setText(QStringLiteral("&Edita"));
  }
  BtnCancellaClick();
}

void TFormVorta::BtnExitClick() { close(); }

void TFormVorta::WindowLost() {
  // Nothing is left to show or to save the geometry of; a running drawing sees this and stops.
  window_lost_ = true;
  QCoreApplication::exit(0);
}

void TFormVorta::LoadPlotSettings() {
  const IniProfile ini(SettingsFileName());
  std::string formula_field;
  {
    // Also when a later key fails: the colour was taken before it.
    const auto apply_background = qScopeGuard([this] { ApplyBackground(); });
    vorta::LoadPlotSettings(ini, settings_, formula_field);
  }
  Edit1->setText(QString::fromLatin1(formula_field));
}

QString TFormVorta::StatusText() const { return status_label_->text(); }

void TFormVorta::SetStatusText(const QString& text) { status_label_->setText(text); }

void TFormVorta::ShowNotice(const QString& text) { hint_router_->Hold(text); }

QColor TFormVorta::WindowColour() const {
  return ToQColor(settings_.ColoreSfondo, QGuiApplication::palette());
}

void TFormVorta::ApplyBackground() {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, WindowColour());
  setPalette(palette);
}

}  // namespace vorta
