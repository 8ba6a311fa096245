// Delete stops a drawing inside its rows too, and a stop also drops the redraw a resize asked for
// while the drawing ran.
#include <QApplication>
#include <QTest>

#include "support/VortaFixture.h"

namespace vorta::test {
namespace {

using DeleteWithinRows = VortaFixture;

// Each inner row of the endless drawing has more than 33 million points; Delete goes down at the
// fifth poll inside the first inner row (the boundary row before it has 40 001 points, 39 polls).
// Stopping before 20 million points means stopping inside that row, not after it.
TEST_F(DeleteWithinRows, DeleteStopsInsideARowOfMillionsOfPoints) {
  WriteEndlessDrawingSettings();
  MainWindow& form = Create();
  int32_t points_at_key = 0;
  script_.At(45, [&] {
    points_at_key = form.Drawing().PointCount;
    QTest::keyPress(&form, Qt::Key_Delete);
  });
  form.show();  // the first drawing is the one to stop
  ASSERT_TRUE(WaitForCommands(1));
  ASSERT_TRUE(script_.Done());
  EXPECT_GT(points_at_key, 40001);
  ExpectStoppedByUser(form);
  EXPECT_LT(form.Drawing().PointCount, 20000000);
  QTest::keyRelease(&form, Qt::Key_Delete);
}

TEST_F(DeleteWithinRows, DeleteAlsoDropsTheRedrawOfAResizeDuringTheDrawing) {
  WriteEndlessDrawingSettings();
  MainWindow& form = Create();
  bool resized_while_drawing = false;
  script_.At(10, [&] {
    resized_while_drawing = form.IsDrawing();
    form.resize(form.width() + 40, form.height() + 30);
  });
  script_.At(20, [&] { QTest::keyPress(&form, Qt::Key_Delete); });
  form.show();
  ASSERT_TRUE(WaitForCommands(1));
  FlushPostedEvents();
  ASSERT_TRUE(resized_while_drawing);
  // No second drawing ran: the report is still the stopped one's.
  EXPECT_EQ(script_.CommandsEnded(), 1);
  ExpectStoppedByUser(form);
  QTest::keyRelease(&form, Qt::Key_Delete);
}

}  // namespace
}  // namespace vorta::test
