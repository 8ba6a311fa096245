#include "support/VortaFixture.h"

#include <QApplication>
#include <QTest>

namespace vorta::test {

TFormVorta& VortaFixture::Start() {
  TFormVorta& form = Create();
  form.show();
  Settle();
  return form;
}

void VortaFixture::Settle() const {
  for (int i = 0; i < 5; ++i) {
    QApplication::processEvents();
    QTest::qWait(10);
  }
}

void VortaFixture::WriteLongDrawingSettings() const {
  WriteIni({QStringLiteral("[OPZIONI]"), QStringLiteral("SpazioY=0"),
            QStringLiteral("DefinizioneX=0,0001"), QStringLiteral("DefinizioneY=0,001")});
}

void VortaFixture::WriteMediumDrawingSettings() const {
  WriteIni({QStringLiteral("[OPZIONI]"), QStringLiteral("DefinizioneX=0,0002"),
            QStringLiteral("DefinizioneY=0,0002")});
}

bool VortaFixture::WaitForPicture(const TFormVorta& form) {
  return QTest::qWaitFor([&] { return form.Image1->HasPicture(); }, 20000);
}

void VortaFixture::ExpectStoppedByUser(const TFormVorta& form) {
  EXPECT_TRUE(form.Hint().endsWith(QStringLiteral(" -- [interrotto da utente]")))
      << form.Hint().toStdString();
  EXPECT_TRUE(form.Drawing().Interrupted);
  EXPECT_GT(form.Drawing().PointCount, 0);
  EXPECT_LT(form.Drawing().PointCount, 150000000);
  EXPECT_TRUE(form.Image1->HasPicture());
}

}  // namespace vorta::test
