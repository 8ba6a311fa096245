// The copied drawing on the real X clipboard, as another program reads it.
#include <gtest/gtest.h>

#include <QProcess>

#include "platform/DrawingSurfaces.h"
#include "support/VortaFixture.h"
#include "support/X11Helpers.h"

namespace vorta::test {
namespace {

using ClipboardX11 = VortaFixture;

TEST_F(ClipboardX11, AnotherProgramReadsTheDrawing) {
  TFormVorta& form = Create();
  ASSERT_TRUE(ShowFocused(form));
  ASSERT_TRUE(WaitForPicture(form));
  form.Copia1->trigger();

  QProcess xclip;
  xclip.start(QStringLiteral("xclip"),
              {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
               QStringLiteral("image/png"), QStringLiteral("-o")});
  // The program answers the request from its event loop while xclip waits.
  QElapsedTimer clock;
  clock.start();
  while (xclip.state() != QProcess::NotRunning && clock.elapsed() < 20000) QTest::qWait(20);
  ASSERT_EQ(xclip.exitCode(), 0) << xclip.readAllStandardError().toStdString();
  QImage read;
  ASSERT_TRUE(read.loadFromData(xclip.readAllStandardOutput(), "PNG"));
  EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32),
            form.Image1->Picture().convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace vorta::test
