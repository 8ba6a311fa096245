// The Info dialog: opened and destroyed by the main window, closed by OK, Enter and Escape, its
// two pictures handing the addresses to the desktop (clicked, or by the keyboard after OK), its
// look and its rounded outline.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <functional>
#include <map>

#include "LayoutChecks.h"
#include "info/CaptionBar.h"
#include "info/EmbossedLabel.h"
#include "info/GlyphButton.h"
#include "info/InfoDialog.h"
#include "info/Picture.h"
#include "services/ProgramIcon.h"
#include "support/CaseName.h"
#include "support/ModalDriver.h"
#include "support/NamedCasePrinter.h"
#include "support/UrlRecorder.h"
#include "support/VortaFixture.h"

namespace vorta::test {
namespace {

QString MailAddress() { return QString::fromUtf16(kAuthorMailAddress); }
QString WebAddress() { return QString::fromUtf16(kAuthorWebAddress); }

// The ways out of the dialog, each tried on a dialog the main window opened.
struct CloseCase : NamedCase<CloseCase> {
  std::function<void(InfoDialog&)> close;
};

class InfoClosing : public VortaFixture, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(InfoClosing, MainWindowOpensItModallyAndItIsDestroyedAfterwards) {
  MainWindow& form = Start();
  form.formula_field->setText(QStringLiteral("X*Y"));
  const QString hint = form.Hint();
  QPointer<InfoDialog> opened;
  bool ok_had_focus = false;
  ModalDriver driver;
  driver.Then([&](QWidget* modal) {
    opened = dynamic_cast<InfoDialog*>(modal);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->parentWidget(), &form);
    EXPECT_TRUE(opened->isModal());
    ok_had_focus = opened->focusWidget() == opened->OKButton;
    EXPECT_TRUE(opened->OKButton->isDefault());
    GetParam().close(*opened);
  });
  form.BtnInfo->click();
  EXPECT_EQ(driver.Handled(), 1);
  EXPECT_EQ(driver.Pending(), 0);
  EXPECT_TRUE(ok_had_focus);
  // Gone as soon as the command has returned; the main window keeps its field and its hint.
  EXPECT_TRUE(opened.isNull());
  EXPECT_EQ(form.formula_field->text(), QStringLiteral("X*Y"));
  EXPECT_EQ(form.Hint(), hint);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, InfoClosing,
    ::testing::Values(
        CloseCase{"Enter", [](InfoDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }},
        CloseCase{"KeypadEnter",
                  [](InfoDialog& d) { QTest::keyClick(&d, Qt::Key_Enter, Qt::KeypadModifier); }},
        CloseCase{"Escape", [](InfoDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        CloseCase{"EscapeOnAPicture",
                  [](InfoDialog& d) {
                    d.ImageWeb->setFocus();
                    QTest::keyClick(d.ImageWeb, Qt::Key_Escape);
                  }},
        CloseCase{"ClickOnOk",
                  [](InfoDialog& d) { QTest::mouseClick(d.OKButton, Qt::LeftButton); }},
        CloseCase{"CloseBox",
                  [](InfoDialog& d) { QTest::mouseClick(d.Caption->CloseBox(), Qt::LeftButton); }}),
    CaseName());

// A press and a release on a control of the dialog, either over it or slid off before release.
struct ClickCase : NamedCase<ClickCase> {
  QWidget* (*control)(InfoDialog&);
  bool slide_off;
  QString file;  // empty: nothing reaches the shell
  QString url;
};

QWidget* MailPictureOf(InfoDialog& d) { return d.ImagePosta; }
QWidget* WebPictureOf(InfoDialog& d) { return d.ImageWeb; }

class InfoClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(InfoClicks, OnlyAClickOnAPictureOpensItsAddress) {
  const ClickCase& c = GetParam();
  // What reached the shell opener, and the URLs that reached the desktop.
  QStringList opened;
  InfoDialog dialog(nullptr, [&](const QString& document) {
    opened.append(document);
    ShellOpen(document);
  });
  UrlRecorder desktop({QStringLiteral("mailto"), QStringLiteral("https"), QStringLiteral("http")});
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

  QWidget* control = c.control(dialog);
  const QPoint centre = control->rect().center();
  QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, centre);
  const QPoint release = c.slide_off ? centre + QPoint(control->width(), 0) : centre;
  QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, release);
  FlushPostedEvents();

  if (c.file.isEmpty()) {
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(desktop.urls.isEmpty());
  } else {
    EXPECT_EQ(opened, QStringList{c.file});
    ASSERT_EQ(desktop.urls.size(), 1);
    EXPECT_EQ(desktop.urls[0], QUrl(c.url));
  }
  EXPECT_TRUE(dialog.isVisible()) << "a click on the dialog's face closed it";
}

INSTANTIATE_TEST_SUITE_P(
    Controls, InfoClicks,
    ::testing::Values(
        ClickCase{"MailPicture", MailPictureOf, false, QStringLiteral("MailTo: ") + MailAddress(),
                  QStringLiteral("mailto:") + MailAddress()},
        ClickCase{"WebPicture", WebPictureOf, false, WebAddress(), WebAddress()},
        ClickCase{"MailPictureSlidOff", MailPictureOf, true, {}, {}},
        ClickCase{
            "MailLabel", [](InfoDialog& d) -> QWidget* { return d.LabelPosta; }, false, {}, {}},
        ClickCase{"WebLabel", [](InfoDialog& d) -> QWidget* { return d.LabelWeb; }, false, {}, {}},
        ClickCase{"ProgramIcon", [](InfoDialog& d) -> QWidget* { return d.icon; }, false, {}, {}}),
    CaseName());

// The dialog on its own, shown and active, with what reached its shell opener.
class InfoKeyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog_.show();
    QApplication::setActiveWindow(&dialog_);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
  }

  QWidget owner_;
  QStringList opened_;
  InfoDialog dialog_{&owner_, [this](const QString& file) { opened_.append(file); }};
};

TEST_F(InfoKeyboard, TabGoesFromOkToTheMailAndTheWebPictureAndRoundAgain) {
  ASSERT_EQ(QApplication::focusWidget(), dialog_.OKButton);
  const QList<QWidget*> forward = {dialog_.ImagePosta, dialog_.ImageWeb, dialog_.OKButton};
  for (QWidget* next : forward) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->accessibleName().toStdString();
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), dialog_.ImageWeb);
  EXPECT_TRUE(opened_.isEmpty());
  EXPECT_TRUE(dialog_.isVisible());
}

TEST_F(InfoKeyboard, APictureWithTheFocusShowsAFrame) {
  const QList<Picture*> pictures = {dialog_.ImagePosta, dialog_.ImageWeb};
  QList<QImage> unfocused_pictures;
  for (Picture* picture : pictures) unfocused_pictures += picture->grab().toImage();
  for (int i = 0; i < pictures.size(); ++i) {
    Picture* picture = pictures[i];
    const QImage& unfocused = unfocused_pictures[i];
    // The pictures come next in the order: a Tab or two reaches each.
    for (int tabs = 0; tabs < 3 && QApplication::focusWidget() != picture; ++tabs) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), picture);
    const QImage focused = picture->grab().toImage();
    ASSERT_EQ(focused.size(), unfocused.size());
    // The frame runs round the picture's edge, and goes with the focus.
    int changed_on_edge = 0;
    for (int x = 0; x < focused.width(); ++x) {
      for (int y : {0, 1, focused.height() - 2, focused.height() - 1}) {
        if (focused.pixel(x, y) != unfocused.pixel(x, y)) ++changed_on_edge;
      }
    }
    EXPECT_GT(changed_on_edge, focused.width()) << picture->accessibleName().toStdString();
    QTest::keyClick(picture, Qt::Key_Tab);
    EXPECT_EQ(picture->grab().toImage(), unfocused) << picture->accessibleName().toStdString();
  }
  // The program's icon does nothing and is never a stop of the keyboard.
  EXPECT_EQ(dialog_.icon->focusPolicy(), Qt::NoFocus);
}

TEST_F(InfoKeyboard, AClickOnAPictureLeavesTheFocusOnOk) {
  QTest::mouseClick(dialog_.ImagePosta, Qt::LeftButton);
  EXPECT_EQ(opened_.size(), 1);
  EXPECT_EQ(QApplication::focusWidget(), dialog_.OKButton);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_FALSE(dialog_.isVisible()) << "Enter after the click did not close the dialog";
  EXPECT_EQ(opened_.size(), 1);
}

// Enter and Space on a picture with the focus, each as a click on it.
struct KeyCase {
  const char* name;
  Picture* InfoDialog::*picture;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QString file;
};

class InfoPictureKeys : public InfoKeyboard, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(InfoPictureKeys, OpenTheAddressAsAClickDoes) {
  const KeyCase& c = GetParam();
  Picture* picture = dialog_.*(c.picture);
  picture->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), picture);
  QTest::keyClick(picture, c.key, c.modifiers);
  EXPECT_EQ(opened_, QStringList{c.file});
  // Enter on a picture is the picture's: the default button stays unpressed.
  EXPECT_TRUE(dialog_.isVisible());
  // A key held down opens the address once.
  QKeyEvent repeat(QEvent::KeyPress, c.key, c.modifiers, QString(), /*autorep=*/true);
  QApplication::sendEvent(picture, &repeat);
  EXPECT_EQ(opened_.size(), 1);
  // The same call as the click makes.
  QTest::mouseClick(picture, Qt::LeftButton);
  EXPECT_EQ(opened_, QStringList({c.file, c.file}));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, InfoPictureKeys,
    ::testing::Values(
        KeyCase{"EnterOnMail", &InfoDialog::ImagePosta, Qt::Key_Return, Qt::NoModifier,
                QStringLiteral("MailTo: ") + MailAddress()},
        KeyCase{"KeypadEnterOnMail", &InfoDialog::ImagePosta, Qt::Key_Enter, Qt::KeypadModifier,
                QStringLiteral("MailTo: ") + MailAddress()},
        KeyCase{"SpaceOnMail", &InfoDialog::ImagePosta, Qt::Key_Space, Qt::NoModifier,
                QStringLiteral("MailTo: ") + MailAddress()},
        KeyCase{"EnterOnWeb", &InfoDialog::ImageWeb, Qt::Key_Return, Qt::NoModifier, WebAddress()},
        KeyCase{"SpaceOnWeb", &InfoDialog::ImageWeb, Qt::Key_Space, Qt::NoModifier, WebAddress()}),
    CaseName());

TEST(InfoAddresses, AreReservedExampleNames) {
  EXPECT_TRUE(MailAddress().endsWith(QStringLiteral("@example.org")))
      << MailAddress().toStdString();
  const QUrl web(WebAddress());
  EXPECT_EQ(web.scheme(), QStringLiteral("https"));
  EXPECT_TRUE(web.host() == QStringLiteral("example.org") ||
              web.host().endsWith(QStringLiteral(".example.org")))
      << WebAddress().toStdString();
}

TEST(InfoLook, TextsColoursAndFonts) {
  InfoDialog dialog(nullptr);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("  INFO"));
  EXPECT_EQ(dialog.Client->size(), QSize(365, 264));
  EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(192, 192, 192));
  EXPECT_EQ(dialog.font().pixelSize(), 13);

  EXPECT_EQ(dialog.name_label->text(), QStringLiteral("Vorta"));
  const QFont name = dialog.name_label->font();
  EXPECT_TRUE(name.bold() && name.italic());
  EXPECT_EQ(name.pixelSize(), 48);
  EXPECT_EQ(name.styleHint(), QFont::Serif);
  EXPECT_EQ(dialog.name_label->palette().color(QPalette::WindowText), QColor(0, 128, 0));

  EXPECT_TRUE(dialog.version_label->text().startsWith(QStringLiteral("Ver. 1.2  1999  ")));
  EXPECT_GT(dialog.version_label->text().size(), 16) << "no credit after the version line";
  EXPECT_EQ(dialog.version_label->font().pixelSize(), 11);
  EXPECT_EQ(dialog.version_label->palette().color(QPalette::WindowText), QColor(128, 0, 0));
  EXPECT_FALSE(dialog.description_label->text().isEmpty());

  for (EmbossedLabel* address : {dialog.LabelPosta, dialog.LabelWeb}) {
    EXPECT_FALSE(address->isEnabled());
    EXPECT_TRUE(address->font().bold());
    EXPECT_EQ(address->font().pixelSize(), 19);
    EXPECT_EQ(address->font().styleHint(), QFont::SansSerif);
  }
  EXPECT_EQ(dialog.LabelPosta->text(), MailAddress());
  EXPECT_EQ(dialog.LabelWeb->text(), WebAddress());
  EXPECT_EQ(dialog.ImagePosta->geometry(), QRect(10, 110, 58, 48));
  for (Picture* picture : {dialog.ImagePosta, dialog.ImageWeb}) {
    EXPECT_EQ(picture->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(picture->pixmap().isNull());
  }
  // The icon is the program's icon.
  EXPECT_EQ(dialog.icon->pixmap().toImage(),
            ProgramIcon().pixmap(QSize(32, 32), dialog.devicePixelRatioF()).toImage());

  EXPECT_EQ(dialog.OKButton->geometry(), QRect(144, 232, 77, 27));
  EXPECT_TRUE(dialog.OKButton->font().bold());
  EXPECT_EQ(dialog.OKButton->font().pixelSize(), 11);
  EXPECT_EQ(dialog.OKButton->palette().color(QPalette::ButtonText), QColor(0, 128, 0));
  EXPECT_EQ(dialog.OKButton->GlyphRect().left(), 10);
}

// Every control stands where the layout the dialog is built from puts it, with its caption: a
// label of no size in the layout is as large as its caption, a picture as its pixmap.
TEST(InfoLook, ControlsStandWhereTheLayoutPutsThem) {
  InfoDialog dialog(nullptr);
  const std::map<InfoControl, QWidget*> controls = {
      {InfoControl::kContentPanel, dialog.content_panel},
      {InfoControl::kName, dialog.name_label},
      {InfoControl::kVersion, dialog.version_label},
      {InfoControl::kIconFrame, dialog.icon_frame},
      {InfoControl::kIcon, dialog.icon},
      {InfoControl::kDescription, dialog.description_label},
      {InfoControl::kMailPicture, dialog.ImagePosta},
      {InfoControl::kMailAddress, dialog.LabelPosta},
      {InfoControl::kWebPicture, dialog.ImageWeb},
      {InfoControl::kWebAddress, dialog.LabelWeb},
      {InfoControl::kOk, dialog.OKButton}};
  ExpectLayout(kInfoLayout, controls);
  // The panel and the button stand in the client, the rest in the panel.
  for (const auto& [role, control] : controls) {
    const bool in_client = role == InfoControl::kContentPanel || role == InfoControl::kOk;
    EXPECT_EQ(control->parentWidget(), in_client ? dialog.Client : dialog.content_panel);
  }
}

// Every text is shown whole: none runs past its label or out of the panel.
TEST(InfoLook, EveryTextFitsItsPlace) {
  InfoDialog dialog(nullptr);
  const QRect panel_inside = dialog.content_panel->contentsRect();
  for (QLabel* label :
       {dialog.name_label, dialog.version_label, dialog.description_label,
        static_cast<QLabel*>(dialog.LabelPosta), static_cast<QLabel*>(dialog.LabelWeb)}) {
    const int text_width = QFontMetrics(label->font()).horizontalAdvance(label->text());
    EXPECT_LE(text_width, label->contentsRect().width()) << label->text().toStdString();
    EXPECT_TRUE(panel_inside.contains(label->geometry())) << label->text().toStdString();
  }
  const QRect caption = dialog.OKButton->CaptionRect();
  EXPECT_LE(QFontMetrics(dialog.OKButton->font()).horizontalAdvance(QStringLiteral("OK")),
            caption.width());
  EXPECT_GE(caption.left(), dialog.OKButton->GlyphRect().right());
}

// A pixel's corner is cut exactly when its centre lies outside the 30 x 30 corner ellipse.
void ExpectRoundedOver(const QRegion& outline, QSize size) {
  const int w = size.width();
  const int h = size.height();
  EXPECT_EQ(outline.boundingRect(), QRect(QPoint(0, 0), size));
  for (const QPoint& corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1),
                               QPoint(w - 1, h - 1), QPoint(3, 3), QPoint(w - 4, h - 4)}) {
    EXPECT_FALSE(outline.contains(corner)) << corner.x() << "," << corner.y();
  }
  for (const QPoint& inside :
       {QPoint(w / 2, 0), QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, h - 1),
        QPoint(15, 0), QPoint(5, 5), QPoint(w - 6, h - 6), QPoint(w / 2, h / 2)}) {
    EXPECT_TRUE(outline.contains(inside)) << inside.x() << "," << inside.y();
  }
}

TEST(InfoOutline, RoundedOverTheWholeWindowAndFollowsItsSize) {
  InfoDialog dialog(nullptr);
  // The window draws its own caption and border, so the outline takes them in.
  EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(dialog.size(), QSize(365 + 6, 264 + 18 + 6));
  EXPECT_EQ(dialog.Caption->geometry().top(), InfoDialog::kFrameWidth);
  EXPECT_EQ(dialog.Client->geometry().top(), dialog.Caption->geometry().bottom() + 1);
  ExpectRoundedOver(dialog.mask(), dialog.size());

  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  dialog.setFixedSize(420, 300);
  ExpectRoundedOver(dialog.mask(), QSize(420, 300));
}

TEST(InfoCaption, DraggingTheCaptionMovesTheWindow) {
  InfoDialog dialog(nullptr);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const QPoint start = dialog.pos();
  QWidget* caption = dialog.Caption;
  const QPoint grip(40, caption->height() / 2);
  const auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons buttons) {
    QMouseEvent event(type, local, caption->mapToGlobal(local),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(caption, &event);
  };
  send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
  send(QEvent::MouseMove, grip + QPoint(30, 20), Qt::LeftButton);
  send(QEvent::MouseButtonRelease, grip + QPoint(30, 20), Qt::NoButton);
  EXPECT_EQ(dialog.pos(), start + QPoint(30, 20));
}

TEST(InfoCaption, ShowsTheTitleAndIsCentredOnTheScreen) {
  InfoDialog dialog(nullptr);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const QRect free = dialog.screen()->availableGeometry();
  EXPECT_LE((dialog.geometry().center() - free.center()).manhattanLength(), 2);
  // The title is drawn in the caption colour's text colour, left of the close box.
  const QImage caption = dialog.Caption->grab().toImage();
  const QColor text = dialog.Caption->palette().color(QPalette::Active, QPalette::HighlightedText);
  int text_pixels = 0;
  for (int y = 0; y < caption.height(); ++y) {
    for (int x = 0; x < dialog.Caption->CloseBox()->x(); ++x) {
      if (caption.pixelColor(x, y) == text) ++text_pixels;
    }
  }
  EXPECT_GT(text_pixels, 10);
}

}  // namespace
}  // namespace vorta::test
