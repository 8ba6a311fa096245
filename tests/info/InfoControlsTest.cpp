// The small controls the Info dialog is built from: the rounded window outline, the embossed
// label and the button with a glyph; and the hand-off of its addresses to the desktop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QUrl>

#include "info/EmbossedLabel.h"
#include "info/GlyphButton.h"
#include "info/RoundedOutline.h"
#include "info/ShellOpen.h"
#include "support/CaseName.h"
#include "support/UrlRecorder.h"

namespace vorta::test {
namespace {

// The ellipse sizes are full widths and heights, as RoundedOutline takes them; the test halves
// them into the half-axes that CentreInside needs.
struct OutlineCase {
  const char* name;
  QSize size;
  int ellipse_width;
  int ellipse_height;
};

class Outline : public ::testing::TestWithParam<OutlineCase> {};

// Whether the centre of pixel (x, y) lies inside the rectangle with corner ellipses a x b
// half-axes, tested on the ellipse's equation rather than row by row.
bool CentreInside(int x, int y, QSize size, double a, double b) {
  // Pixel x covers x to x + 1, so its centre is at x + 0.5.
  const double px = x + 0.5;
  const double py = y + 0.5;
  // Clamping the centre to the span between the corner ellipses picks the nearest ellipse centre.
  // With width 371 and a = 15, 0.5 gives 15, 370.5 gives 356, and 100.5 stays as it is.
  const double cx = px < a ? a : (px > size.width() - a ? size.width() - a : px);
  const double cy = py < b ? b : (py > size.height() - b ? size.height() - b : py);
  // An unclamped coordinate is an exact copy, so == is enough here: the pixel lies in a straight
  // band, where no corner cuts.
  if (cx == px || cy == py) return true;
  const double dx = (px - cx) / a;
  const double dy = (py - cy) / b;
  // The small tolerance keeps a centre exactly on the ellipse inside despite rounding. With a = b
  // = 15, pixel (4, 4) gives 0.49 + 0.49 = 0.98 and is inside; pixel (4, 3) gives about 1.08 and
  // is outside.
  return dx * dx + dy * dy <= 1.0 + 1e-9;
}

TEST_P(Outline, HoldsTheWholePixelsWhoseCentreIsInside) {
  const OutlineCase& c = GetParam();
  const QRegion outline = RoundedOutline(c.size, c.ellipse_width, c.ellipse_height);
  // An ellipse larger than the window is cut to the window's size first: 10 x 40 with 30 x 30
  // ellipses gives a = 5 and b = 15. Uncut, the two corner spans would overlap.
  const double a = std::min(c.ellipse_width, c.size.width()) / 2.0;
  const double b = std::min(c.ellipse_height, c.size.height()) / 2.0;
  int mismatches = 0;
  for (int y = 0; y < c.size.height(); ++y) {
    for (int x = 0; x < c.size.width(); ++x) {
      const bool expected = a <= 0 || b <= 0 || CentreInside(x, y, c.size, a, b);
      // The count rises only on a mismatch, and only the first five are reported, so a wrong shape
      // does not flood the log.
      if (outline.contains(QPoint(x, y)) != expected && ++mismatches <= 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << " expected " << expected;
      }
    }
  }
  // The loops visit only pixels of the window; this catches a region that reaches beyond it.
  EXPECT_TRUE(QRect(QPoint(0, 0), c.size).contains(outline.boundingRect()));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Outline,
                         ::testing::Values(OutlineCase{"InfoDialog", {371, 288}, 30, 30},
                                           OutlineCase{"Circle", {30, 30}, 30, 30},
                                           OutlineCase{"WideEllipse", {120, 60}, 50, 20},
                                           OutlineCase{"EllipseWiderThanWindow", {10, 40}, 30, 30},
                                           OutlineCase{"OddSize", {31, 17}, 30, 30},
                                           OutlineCase{"NoCorners", {100, 50}, 0, 0},
                                           OutlineCase{"OnePixel", {1, 1}, 30, 30}),
                         CaseName());

TEST(Outline, EmptyWindowHasNoOutline) {
  EXPECT_TRUE(RoundedOutline(QSize(0, 10), 30, 30).isEmpty());
  EXPECT_TRUE(RoundedOutline(QSize(10, -1), 30, 30).isEmpty());
}

// Counts exact matches only. Blended pixels at the edges of glyphs do not count, which is why the
// callers compare against low minimums.
int PixelsOf(const QImage& image, const QColor& colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
  }
  return count;
}

TEST(EmbossedLabel, DisabledTextIsALightCopyUnderTheFacesShadow) {
  EmbossedLabel label(QStringLiteral("autore"));
  QFont font = label.font();
  font.setPixelSize(19);
  font.setBold(true);
  label.setFont(font);
  QPalette palette = label.palette();
  // The grey background differs from both white and the shadow colour, so background pixels enter
  // neither count.
  palette.setColor(QPalette::Window, QColor(192, 192, 192));
  palette.setColor(QPalette::WindowText, Qt::white);
  palette.setColor(QPalette::Light, Qt::white);
  label.setPalette(palette);
  label.setAutoFillBackground(true);
  label.resize(120, 24);

  const QColor shadow(128, 128, 128);
  const QImage enabled = label.grab().toImage();
  EXPECT_GT(PixelsOf(enabled, Qt::white), 20);
  EXPECT_EQ(PixelsOf(enabled, shadow), 0);

  label.setEnabled(false);
  const QImage disabled = label.grab().toImage();
  EXPECT_GT(PixelsOf(disabled, shadow), 20);
  // WindowText and Light are both white, so this count cannot tell which of them was drawn; the
  // search for a diagonal pair below checks the position.
  EXPECT_GT(PixelsOf(disabled, Qt::white), 5);
  // The light copy lies one pixel down and right: right of and under the shadow text's edge.
  bool light_below_right = false;
  // One shadow pixel with white diagonally below it is enough. The break leaves only the row, and
  // the flag in the condition ends the outer loop.
  for (int y = 0; y + 1 < disabled.height() && !light_below_right; ++y) {
    for (int x = 0; x + 1 < disabled.width(); ++x) {
      if (disabled.pixelColor(x, y) == shadow && disabled.pixelColor(x + 1, y + 1) == Qt::white) {
        light_below_right = true;
        break;
      }
    }
  }
  EXPECT_TRUE(light_below_right);
}

// Each mode is one solid colour, so a single pixel at the glyph's centre shows which mode was
// painted.
QIcon TwoStateGlyph() {
  QIcon glyph;
  for (const auto& [mode, colour] : {std::pair{QIcon::Normal, QColor(0, 160, 0)},
                                     std::pair{QIcon::Disabled, QColor(128, 128, 128)}}) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    glyph.addPixmap(pixmap, mode);
  }
  return glyph;
}

// The pixels where two pictures of the button differ all lie inside area.
void ExpectDifferencesInside(const QImage& a, const QImage& b, const QRect& area) {
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_EQ(a.size(), b.size());
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) == b.pixel(x, y)) continue;
      ++differing;
      EXPECT_TRUE(area.contains(x, y)) << "changed at " << x << "," << y;
      if (!area.contains(x, y)) return;
    }
  }
  // Without this, two identical pictures would pass although no glyph was drawn.
  EXPECT_GT(differing, 0);
}

TEST(GlyphButton, GlyphStandsAtItsMarginInTheStateOfTheButton) {
  GlyphButton with_glyph(QStringLiteral("OK"), TwoStateGlyph(), QSize(16, 16), 10);
  GlyphButton without(QStringLiteral("OK"), QIcon(), QSize(16, 16), 10);
  for (GlyphButton* button : {&with_glyph, &without}) button->resize(77, 27);
  // The left edge is the margin of 10; the top is (27 - 16) / 2 = 5.5, rounded down to 5.
  EXPECT_EQ(with_glyph.GlyphRect(), QRect(10, 5, 16, 16));
  EXPECT_GT(with_glyph.CaptionRect().left(), with_glyph.GlyphRect().right());

  const QImage plain = without.grab().toImage();
  const QImage normal = with_glyph.grab().toImage();
  // The caption must also stand at the same place with and without a glyph, or differences would
  // show outside the glyph's rectangle.
  ExpectDifferencesInside(plain, normal, with_glyph.GlyphRect());
  EXPECT_EQ(normal.pixelColor(with_glyph.GlyphRect().center()), QColor(0, 160, 0));

  with_glyph.setEnabled(false);
  // The baseline is disabled too, so that a change in the caption's look is not taken for a
  // difference of the glyph.
  without.setEnabled(false);
  const QImage disabled = with_glyph.grab().toImage();
  ExpectDifferencesInside(without.grab().toImage(), disabled, with_glyph.GlyphRect());
  EXPECT_EQ(disabled.pixelColor(with_glyph.GlyphRect().center()), QColor(128, 128, 128));
}

TEST(ShellOpen, HandsMailAndWebAddressesToTheDesktop) {
  UrlRecorder recorder({QStringLiteral("mailto"), QStringLiteral("https")});
  ShellOpen(QStringLiteral("MailTo: autore@example.it"));
  ShellOpen(QStringLiteral("https://www.example.it/vorta"));
  // ASSERT stops the test here, since the lines below index both entries.
  ASSERT_EQ(recorder.urls.size(), 2);
  // The scheme is expected in lower case and without the blank after the colon.
  EXPECT_EQ(recorder.urls[0], QUrl(QStringLiteral("mailto:autore@example.it")));
  EXPECT_EQ(recorder.urls[1], QUrl(QStringLiteral("https://www.example.it/vorta")));
}

}  // namespace
}  // namespace vorta::test
