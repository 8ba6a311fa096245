// Delete stops a drawing inside its rows too, and a stop also drops the redraw a resize asked for
// while the drawing ran.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "support/VortaFixture.h"

namespace vorta::test {
namespace {

using DeleteWithinRows = VortaFixture;

// With DefinizioneX 0,00000006 and every inner row dense, each inner row has more than 33 million
// points (X moves by at most float's spacing of 2^-23 near 2). Stopping before 20 million points
// means stopping inside the first inner row, not after it.
TEST_F(DeleteWithinRows, DeleteStopsInsideARowOfMillionsOfPoints) {
  WriteIni({QStringLiteral("[OPZIONI]"), QStringLiteral("SpazioY=0"),
            QStringLiteral("DefinizioneX=0,00000006")});
  TFormVorta& form = Create();
  QTimer::singleShot(50, &form, [&] { QTest::keyPress(&form, Qt::Key_Delete); });
  form.show();  // the first drawing is the one to stop
  Settle();
  ExpectStoppedByUser(form);
  EXPECT_LT(form.Drawing().PointCount, 20000000);
  QTest::keyRelease(&form, Qt::Key_Delete);
}

TEST_F(DeleteWithinRows, DeleteAlsoDropsTheRedrawOfAResizeDuringTheDrawing) {
  WriteLongDrawingSettings();
  TFormVorta& form = Create();
  bool resized_while_drawing = false;
  QTimer::singleShot(50, &form, [&] {
    resized_while_drawing = form.IsDrawing();
    form.resize(form.width() + 40, form.height() + 30);
  });
  QTimer::singleShot(200, &form, [&] { QTest::keyPress(&form, Qt::Key_Delete); });
  form.show();
  Settle();
  ASSERT_TRUE(resized_while_drawing);
  // No second drawing ran: the report is still the stopped one's.
  ExpectStoppedByUser(form);
  EXPECT_FALSE(form.IsDrawing());
  QTest::keyRelease(&form, Qt::Key_Delete);
}

}  // namespace
}  // namespace vorta::test
