#include "info/InfoDialog.h"

#include <qdrawutil.h>

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include "info/CaptionBar.h"
#include "info/EmbossedLabel.h"
#include "info/GlyphButton.h"
#include "info/InfoPictures.h"
#include "info/Picture.h"
#include "info/RoundedOutline.h"
#include "services/ProgramIcon.h"
#include "widgets/DialogFrame.h"

namespace vorta {
namespace {

constexpr char16_t kVersionLine[] = u"Ver. 1.2  1999";
// N. N., the name nobody bears.
constexpr char16_t kCredit[] = u"di N. N.";
constexpr char16_t kDescription[] = u"Superfici Z = f(X, Y) a fil di ferro";
constexpr char16_t kMailPrefix[] = u"MailTo: ";

const QColor kSilver(192, 192, 192);
const QColor kGreen(0, 128, 0);
const QColor kMaroon(128, 0, 0);

// The classic faces first, then the free faces made to their measure.
const QStringList kSerif = {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                            QStringLiteral("Nimbus Roman"), QStringLiteral("Times")};
const QStringList kSans = {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                           QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")};

constexpr int kIconSize = 32;
constexpr int kGlyphMargin = 10;

QFont Font(const QFont& base, const QStringList& families, QFont::StyleHint hint, int pixels,
           bool bold, bool italic = false) {
  QFont font = base;
  font.setFamilies(families);
  font.setStyleHint(hint);
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

// A picture at its place, as large as its pixmap, with the hand pointer of a link.
Picture* MakeClickablePicture(const QPixmap& pixmap, QPoint at, QWidget* parent) {
  auto* picture = new Picture(parent);
  picture->setPixmap(pixmap);
  picture->setGeometry(QRect(at, pixmap.deviceIndependentSize().toSize()));
  picture->setCursor(Qt::PointingHandCursor);
  return picture;
}

}  // namespace

InfoDialog::InfoDialog(QWidget* parent, ShellOpener shell_open)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), shell_open_(std::move(shell_open)) {
  BuildControls();
  FormCreate();
}

void InfoDialog::BuildControls() {
  setWindowTitle(QStringLiteral("  INFO"));
  QPalette silver = palette();
  silver.setColor(QPalette::Window, kSilver);
  setPalette(silver);
  QFont system_font = QGuiApplication::font();
  system_font.setPixelSize(13);
  setFont(system_font);
  setFixedSize(kClientSize + QSize(2 * kFrameWidth, 2 * kFrameWidth + kCaptionHeight));

  Caption = new CaptionBar(this);
  Caption->setGeometry(kFrameWidth, kFrameWidth, kClientSize.width(), kCaptionHeight);
  Client = new QWidget(this);
  Client->setGeometry(QRect(QPoint(kFrameWidth, kFrameWidth + kCaptionHeight), kClientSize));

  content_panel = new QFrame(Client);
  // Lowered outside, raised inside.
  content_panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
  content_panel->setGeometry(8, 8, 349, 217);

  name_label = MakeLabel(QStringLiteral("Vorta"),
                         Font(system_font, kSerif, QFont::Serif, 48, true, /*italic=*/true), kGreen,
                         QPoint(23, 2), content_panel);
  version_label = MakeLabel(
      QString::fromUtf16(kVersionLine) + QStringLiteral("  ") + QString::fromUtf16(kCredit),
      Font(system_font, kSerif, QFont::Serif, 11, false), kMaroon, QPoint(215, 50), content_panel);

  icon_frame = new QFrame(content_panel);
  icon_frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  icon_frame->setGeometry(15, 60, 48, 47);
  icon = new Picture(content_panel);
  icon->setGeometry(24, 67, kIconSize, kIconSize);
  icon->setPixmap(ProgramIcon().pixmap(QSize(kIconSize, kIconSize), devicePixelRatioF()));
  icon->setAccessibleName(QStringLiteral("Icona di Vorta"));

  description_label = MakeLabel(QString::fromUtf16(kDescription), system_font,
                                palette().windowText().color(), QPoint(72, 74), content_panel);

  const QFont address_font = Font(system_font, kSans, QFont::SansSerif, 19, /*bold=*/true);
  ImagePosta =
      MakeClickablePicture(MailPicture(devicePixelRatioF()), QPoint(10, 110), content_panel);
  ImagePosta->SetOnClick([this] { ImagePostaClick(); });
  ImagePosta->setAccessibleName(QStringLiteral("Scrivi all'autore"));
  LabelPosta = new EmbossedLabel(QString::fromUtf16(kAuthorMailAddress), content_panel);
  LabelPosta->setGeometry(82, 133, 239, 24);

  ImageWeb = MakeClickablePicture(WebPicture(devicePixelRatioF()), QPoint(16, 164), content_panel);
  ImageWeb->SetOnClick([this] { ImageWebClick(); });
  ImageWeb->setAccessibleName(QStringLiteral("Sito dell'autore"));
  LabelWeb = new EmbossedLabel(QString::fromUtf16(kAuthorWebAddress), content_panel);
  LabelWeb->setGeometry(82, 185, 236, 24);

  for (EmbossedLabel* address : {LabelPosta, LabelWeb}) {
    address->setFont(address_font);
    SetTextColour(*address, Qt::white);
    // Disabled: drawn greyed and embossed, and deaf to the mouse.
    address->setEnabled(false);
  }

  OKButton = new GlyphButton(QStringLiteral("OK"), OkGlyph(devicePixelRatioF()), kOkGlyphSize,
                             kGlyphMargin, Client);
  OKButton->setGeometry(144, 232, 77, 27);
  OKButton->setFont(Font(system_font, kSans, QFont::SansSerif, 11, /*bold=*/true));
  QPalette green_caption = OKButton->palette();
  green_caption.setColor(QPalette::ButtonText, kGreen);
  OKButton->setPalette(green_caption);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  // The pictures come after OK, the control that has the focus first.
  SetTabOrder({OKButton, ImagePosta, ImageWeb});
  OKButton->setFocus();
}

void InfoDialog::FormCreate() { ApplyOutline(); }

void InfoDialog::ApplyOutline() {
  setMask(RoundedOutline(size(), kCornerEllipse, kCornerEllipse));
  update();
}

void InfoDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!FirstShowing(*event, shown_)) return;
  CentreOnScreen(*this);
  OKButton->setFocus();
}

void InfoDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The outline follows the outer size, which for this frameless window is its own size.
  ApplyOutline();
}

void InfoDialog::keyPressEvent(QKeyEvent* event) {
  // OK is also the cancel button: Escape presses it.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    OKButton->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void InfoDialog::paintEvent(QPaintEvent* /*event*/) {
  // The dialog's own raised border, under the caption and around the client.
  QPainter painter(this);
  qDrawWinPanel(&painter, rect(), palette(), /*sunken=*/false);
}

void InfoDialog::OKButtonClick() { accept(); }

void InfoDialog::ImagePostaClick() {
  shell_open_(parentWidget(), QString::fromUtf16(kMailPrefix) + LabelPosta->text(), QString(),
              QString(), kShowPlain);
}

void InfoDialog::ImageWebClick() {
  shell_open_(parentWidget(), LabelWeb->text(), QString(), QString(), kShowPlain);
}

}  // namespace vorta
