// Small platform adapters: the shell opener, Qt's own texts, system colours.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include "platform/ShellOpen.h"
#include "platform/SystemColours.h"
#include "platform/VortaApplication.h"

namespace vorta::test {
namespace {

class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  // Must stay a slot: the desktop services call it by name through the meta-object, for which the
  // moc output is included at the end.
  void Open(const QUrl& url) { urls.append(url); }
};

TEST(ShellOpen, HandsMailAndWebAddressesToTheDesktop) {
  UrlRecorder recorder;
  QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &recorder, "Open");
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "Open");
  // The capitals and the space matter: "MailTo: autore" has to arrive as "mailto:autore".
  ShellOpen(nullptr, QStringLiteral("MailTo: autore@example.it"), QString(), QString(), 5);
  ShellOpen(nullptr, QStringLiteral("https://www.example.it/vorta"), QString(), QString(), 5);
  // The registration refers to the local recorder, so it is undone before the recorder dies and
  // before the assertion can leave the test.
  QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  ASSERT_EQ(recorder.urls.size(), 2);
  EXPECT_EQ(recorder.urls[0], QUrl(QStringLiteral("mailto:autore@example.it")));
  EXPECT_EQ(recorder.urls[1], QUrl(QStringLiteral("https://www.example.it/vorta")));
}

TEST(QtTexts, AreItalianWhateverTheLocale) {
  InstallItalianQtTexts(*QCoreApplication::instance());
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annulla"));
}

TEST(SystemColours, ButtonFaceAndPlainColours) {
  const QPalette palette = QApplication::palette();
  // The top bit marks a system colour; the low byte 0x0F picks the button face.
  EXPECT_EQ(ToQColor(0x8000000Fu, palette), palette.color(QPalette::Button));
  // Red sits in the low byte and blue in the third, so 0x00FF0000 is blue.
  EXPECT_EQ(ToQColor(0x000000FFu, palette), QColor(255, 0, 0));
  EXPECT_EQ(ToQColor(0x00FF0000u, palette), QColor(0, 0, 255));
}

}  // namespace
}  // namespace vorta::test

#include "PlatformTest.moc"
