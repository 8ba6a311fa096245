// Test main for window tests: one application for the whole program, and a watchdog that fails a
// test and closes the dialog instead of hanging when a modal dialog appears unexpectedly.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "support/ModalDriver.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Listing the tests (and any run without a platform named) needs no display.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vorta"));
  QTimer watchdog;
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    if (vorta::test::ModalDriverActive()) return;
    if (QWidget* modal = QApplication::activeModalWidget()) {
      ADD_FAILURE() << "unexpected modal dialog: " << modal->windowTitle().toStdString();
      modal->close();
    }
  });
  watchdog.start(500);
  return RUN_ALL_TESTS();
}
