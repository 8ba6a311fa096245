// At twice the pixel density (QT_SCALE_FACTOR=2): the windows are laid out at twice the size,
// every point of the drawing shows as a sharp 2 x 2 block, and the clipboard gets the drawing's
// own pixels.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include "info/InfoDialog.h"
#include "info/Picture.h"
#include "support/VortaFixture.h"
#include "widgets/DrawingSurfaces.h"

namespace vorta::test {
namespace {

using HighDpi = VortaFixture;

// The pixels of shown (at twice the density) that are not exactly the pixel of drawing they
// stand for, inside area (in the drawing's pixels).
int Blurred(const QImage& shown, const QImage& drawing, const QRect& area) {
  int blurred = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb pixel = drawing.pixel(x, y);
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) blurred += shown.pixel(2 * x + dx, 2 * y + dy) != pixel;
      }
    }
  }
  return blurred;
}

TEST_F(HighDpi, DrawingShowsEachPointAsASharpBlockAndCopiesItsOwnPixels) {
  ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0)
      << "run with QT_SCALE_FACTOR=2";
  MainWindow& form = Start();
  ASSERT_TRUE(WaitForPicture(form));
  const QImage drawing = form.picture->Picture().convertToFormat(QImage::Format_RGB32);
  // The drawing keeps the window's own pixels: one per point.
  EXPECT_EQ(drawing.size(), form.picture->size());
  EXPECT_EQ(form.grab().size(), form.size() * 2);

  // What the drawing area shows, the bevel's frame aside.
  QWidget* area = form.picture->parentWidget();
  const QImage shown = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), drawing.size() * 2);
  const QRect inside = QRect(QPoint(0, 0), drawing.size()).adjusted(3, 3, -3, -3);
  EXPECT_EQ(Blurred(shown, drawing, inside), 0);

  // The paint box, as it shows a drawing in progress.
  form.drawing_area->SetLive(true);
  const QImage live = form.drawing_area->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage painted = form.drawing_area->Image().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(live.size(), painted.size() * 2);
  EXPECT_EQ(Blurred(live, painted, QRect(QPoint(0, 0), painted.size())), 0);
  form.drawing_area->SetLive(false);

  form.copia_action->trigger();
  const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(copied.size(), drawing.size());
  EXPECT_EQ(copied, drawing);
}

TEST(HighDpiInfo, PicturesAreDrawnAtTheScreensDensity) {
  InfoDialog dialog(nullptr);
  EXPECT_EQ(dialog.grab().size(), dialog.size() * 2);
  for (Picture* picture : {dialog.icon, dialog.ImagePosta, dialog.ImageWeb}) {
    EXPECT_EQ(picture->pixmap().devicePixelRatio(), 2.0);
    EXPECT_EQ(picture->pixmap().size(), picture->size() * 2);
  }
}

}  // namespace
}  // namespace vorta::test
