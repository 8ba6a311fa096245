/*
 * Builds the Info dialog from the kInfoLayout table, draws its border and cuts the whole window to
 * a rounded outline. The constructor first creates the controls, which also fixes the size, and
 * then applies the outline, which reads that size; a later resize cuts it again. A click on either
 * picture runs a handler that reads the address from the label beside it and passes it to
 * shell_open_. The OK button and Escape share one path, through OKButtonClick to accept().
 */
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

constexpr char16_t kMailPrefix[] = u"MailTo: ";

const QColor kSilver(192, 192, 192);
const QColor kGreen(0, 128, 0);
const QColor kMaroon(128, 0, 0);

// The classic faces first, then the free faces made to their measure.
const QStringList kSerif = {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                            QStringLiteral("Nimbus Roman"), QStringLiteral("Times")};
const QStringList kSans = ClassicSansFamilies();

// On the 77 by 27 OK button the 16-pixel glyph then covers x 10 to 25, and the caption's area
// starts at 30.
constexpr int kGlyphMargin = 10;

static_assert(OneEntryPerRoleInOrder(kInfoLayout, InfoControl::kOk));

QRect PlaceOf(InfoControl role) { return PlaceIn(kInfoLayout, role); }
QString CaptionOf(InfoControl role) { return CaptionIn(kInfoLayout, role); }

// Sizes are in pixels, not points, so that the text keeps its measure against the pixel places of
// the layout at any logical resolution.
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
  // The pixmap's own pixel count would be too large on a dense screen: at ratio 2 the mail picture
  // has 116 by 96 pixels but takes 58 by 48 here.
  picture->setGeometry(QRect(at, pixmap.deviceIndependentSize().toSize()));
  picture->setCursor(Qt::PointingHandCursor);
  return picture;
}

}  // namespace

// shell_open must hold a callable: the click handlers call it without testing it.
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
  // The 365 by 264 client, a 3-pixel frame and the 18-pixel caption make a window of 371 by 288,
  // with the client starting at (3, 21).
  setFixedSize(kClientSize + QSize(2 * kFrameWidth, 2 * kFrameWidth + kCaptionHeight));

  Caption = new CaptionBar(this);
  Caption->setGeometry(kFrameWidth, kFrameWidth, kClientSize.width(), kCaptionHeight);
  Client = new QWidget(this);
  Client->setGeometry(QRect(QPoint(kFrameWidth, kFrameWidth + kCaptionHeight), kClientSize));

  content_panel = new QFrame(Client);
  // Lowered outside, raised inside.
  content_panel->setFrameStyle(QFrame::Box | QFrame::Sunken);
  content_panel->setGeometry(PlaceOf(InfoControl::kContentPanel));

  name_label = MakeLabel(CaptionOf(InfoControl::kName),
                         Font(system_font, kSerif, QFont::Serif, 48, true, /*italic=*/true), kGreen,
                         PlaceOf(InfoControl::kName).topLeft(), content_panel);
  version_label = MakeLabel(CaptionOf(InfoControl::kVersion),
                            Font(system_font, kSerif, QFont::Serif, 11, false), kMaroon,
                            PlaceOf(InfoControl::kVersion).topLeft(), content_panel);

  icon_frame = new QFrame(content_panel);
  icon_frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  icon_frame->setGeometry(PlaceOf(InfoControl::kIconFrame));
  // A sibling of icon_frame, not its child, so it has to be created after the frame to lie on top
  // of it.
  icon = new Picture(content_panel);
  icon->setGeometry(PlaceOf(InfoControl::kIcon));
  // Needs the geometry set first, since the pixmap is requested at the control's size.
  icon->setPixmap(ProgramIcon().pixmap(icon->size(), devicePixelRatioF()));
  icon->setAccessibleName(QStringLiteral("Icona di Vorta"));

  description_label =
      MakeLabel(CaptionOf(InfoControl::kDescription), system_font, palette().windowText().color(),
                PlaceOf(InfoControl::kDescription).topLeft(), content_panel);

  const QFont address_font = Font(system_font, kSans, QFont::SansSerif, 19, /*bold=*/true);
  ImagePosta = MakeClickablePicture(MailPicture(devicePixelRatioF()),
                                    PlaceOf(InfoControl::kMailPicture).topLeft(), content_panel);
  ImagePosta->SetOnClick([this] { ImagePostaClick(); });
  ImagePosta->setAccessibleName(QStringLiteral("Scrivi all'autore"));
  LabelPosta = new EmbossedLabel(CaptionOf(InfoControl::kMailAddress), content_panel);
  LabelPosta->setGeometry(PlaceOf(InfoControl::kMailAddress));

  ImageWeb = MakeClickablePicture(WebPicture(devicePixelRatioF()),
                                  PlaceOf(InfoControl::kWebPicture).topLeft(), content_panel);
  ImageWeb->SetOnClick([this] { ImageWebClick(); });
  ImageWeb->setAccessibleName(QStringLiteral("Sito dell'autore"));
  LabelWeb = new EmbossedLabel(CaptionOf(InfoControl::kWebAddress), content_panel);
  LabelWeb->setGeometry(PlaceOf(InfoControl::kWebAddress));

  for (EmbossedLabel* address : {LabelPosta, LabelWeb}) {
    address->setFont(address_font);
    // White is the colour of the enabled state. Once disabled, EmbossedLabel paints a highlight
    // copy and over it the window colour darkened, silver 192 becoming 128.
    SetTextColour(*address, Qt::white);
    // Disabled: drawn greyed and embossed, and deaf to the mouse.
    address->setEnabled(false);
  }

  OKButton = new GlyphButton(CaptionOf(InfoControl::kOk), OkGlyph(devicePixelRatioF()),
                             kOkGlyphSize, kGlyphMargin, Client);
  OKButton->setGeometry(PlaceOf(InfoControl::kOk));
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
  // The mask limits mouse input as well as painting, so a click on a cut corner goes to whatever
  // lies behind the window.
  setMask(RoundedOutline(size(), kCornerEllipse, kCornerEllipse));
  update();
}

void InfoDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // When this is not the first showing, the window keeps its place and the focus stays as it is.
  if (!FirstShowing(*event, shown_)) return;
  CentreWhenFramed(*this);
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
    // Going through the button ends the dialog as accepted, just like a click; QDialog's own
    // answer to Escape is reject().
    OKButton->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void InfoDialog::paintEvent(QPaintEvent* /*event*/) {
  // The dialog's own raised border, under the caption and around the client.
  QPainter painter(this);
  // Caption and Client leave a 3-pixel strip free along the window's edges, and the border shows
  // there.
  qDrawWinPanel(&painter, rect(), palette(), /*sunken=*/false);
}

void InfoDialog::OKButtonClick() { accept(); }

void InfoDialog::ImagePostaClick() {
  // The label's text is the address itself, so a changed caption in the layout also changes what
  // is opened.
  shell_open_(QString::fromUtf16(kMailPrefix) + LabelPosta->text());
}

void InfoDialog::ImageWebClick() { shell_open_(LabelWeb->text()); }

}  // namespace vorta
