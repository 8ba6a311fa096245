// The copied drawing on the real X clipboard, as another program reads it.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QProcess>
#include <string>

#include "support/VortaFixture.h"
#include "support/X11Helpers.h"
#include "widgets/DrawingSurfaces.h"

namespace vorta::test {
namespace {

using ClipboardX11 = VortaFixture;

// The first pixel where two pictures of the same size differ, for the failure message.
std::string FirstDifference(const QImage& a, const QImage& b) {
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) {
        return "first difference at (" + std::to_string(x) + ", " + std::to_string(y) +
               "): " + QColor(a.pixel(x, y)).name().toStdString() + " against " +
               QColor(b.pixel(x, y)).name().toStdString();
      }
    }
  }
  return "no pixel differs";
}

TEST_F(ClipboardX11, AnotherProgramReadsTheDrawing) {
  MainWindow& form = Create();
  ASSERT_TRUE(ShowFocused(form));
  // A late frame would redraw the picture after the copy.
  ASSERT_TRUE(WaitForSettledPicture(form));
  form.copia_action->trigger();
  const QImage copied = form.picture->Picture().convertToFormat(QImage::Format_RGB32);
  // The clipboard is ours on the server before xclip asks.
  XRoundTrip();

  QProcess xclip;
  xclip.start(QStringLiteral("xclip"),
              {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
               QStringLiteral("image/png"), QStringLiteral("-o")});
  // The program answers the request from its event loop while xclip waits: xclip's end is
  // awaited with events let through, never by blocking.
  ASSERT_TRUE(WaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 20000))
      << "xclip did not end";
  ASSERT_EQ(xclip.exitStatus(), QProcess::NormalExit);
  ASSERT_EQ(xclip.exitCode(), 0) << xclip.readAllStandardError().toStdString();
  QImage read;
  ASSERT_TRUE(read.loadFromData(xclip.readAllStandardOutput(), "PNG"));
  read = read.convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(read.size(), copied.size());
  EXPECT_EQ(read, copied) << FirstDifference(read, copied);
  EXPECT_EQ(form.picture->Picture().convertToFormat(QImage::Format_RGB32), copied)
      << "the picture changed after the copy";
}

}  // namespace
}  // namespace vorta::test
