// The hint router: one lookup per pointer event, from the control under the pointer up to its
// window and no further, and a text held in place of the hint while the pointer rests.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "services/HintRouter.h"

namespace vorta::test {

// What a pointer move over widget at local gives, as the window system hands it to the window.
void MoveOver(QWidget& widget, QPoint local) {
  QWidget* window = widget.window();
  QTest::mouseMove(window->windowHandle(), widget.mapTo(window, local));
}

TEST(HintRouter, HeldTextStaysUntilThePointerMoves) {
  QStringList shown;
  HintRouter router([&](const QString& hint) { shown.append(hint); });
  QWidget window;
  window.setGeometry(50, 50, 200, 100);
  auto* button = new QPushButton(QStringLiteral("&Info"), &window);
  button->setGeometry(0, 0, 100, 100);
  button->setStatusTip(QStringLiteral("Circa l'Autore..."));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QCursor::setPos(100, 100);
  QApplication::processEvents();
  ASSERT_EQ(shown.last(), QStringLiteral("Circa l'Autore..."));

  router.Hold(QStringLiteral("Pagina salvata nel file /tmp/Vorta.pdf"));
  // A window closing under the resting pointer hands it an enter without any movement.
  QTest::mouseMove(window.windowHandle(), QPoint(50, 50));
  EXPECT_EQ(shown.last(), QStringLiteral("Pagina salvata nel file /tmp/Vorta.pdf"));

  QCursor::setPos(120, 100);
  QApplication::processEvents();
  EXPECT_EQ(shown.last(), QStringLiteral("Circa l'Autore..."));
  // Held no more: the next control's hint shows at once.
  QCursor::setPos(200, 100);
  QApplication::processEvents();
  EXPECT_EQ(shown.last(), QString());
}

// A check box does not take a pointer move, which Qt then hands on to its parents: the hint is
// still the check box's, and a dialog's controls never show the hint of the window that opened
// the dialog.
TEST(HintRouter, OneLookupPerMoveThatStopsAtTheWindow) {
  QStringList shown;
  HintRouter router([&](const QString& hint) { shown.append(hint); });
  QWidget opener;
  opener.setStatusTip(QStringLiteral("Tempo trascorso in sec: 0,001"));
  QDialog dialog(&opener);
  dialog.setFixedSize(300, 100);
  auto* check = new QCheckBox(QStringLiteral("Titolo"), &dialog);
  check->setGeometry(10, 10, 80, 20);
  check->setStatusTip(QStringLiteral("Scrive il tipo di funzione in alto sulla pagina di stampa"));
  auto* label = new QLabel(QStringLiteral("Inviare il grafico alla stampante?"), &dialog);
  label->setGeometry(10, 50, 250, 20);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

  struct Row {
    QWidget* widget;
    QString hint;
  };
  const Row rows[] = {{label, QString()},
                      {check, check->statusTip()},
                      {&dialog, QString()},
                      {check, check->statusTip()}};
  for (const Row& row : rows) {
    for (const QPoint at : {QPoint(2, 2), row.widget->rect().center(),
                            row.widget->rect().bottomRight() - QPoint(2, 2)}) {
      SCOPED_TRACE(row.widget->metaObject()->className());
      MoveOver(*row.widget, at);
      EXPECT_EQ(router.CurrentHint(), row.hint);
    }
  }
  // Each change reached the handler once, and only the changes did (the router starts empty).
  EXPECT_EQ(shown, (QStringList{check->statusTip(), QString(), check->statusTip()}));
}

TEST(HintRouter, LookupFindsTheNearestContainerWithAHint) {
  QWidget window;
  window.setStatusTip(QStringLiteral("window"));
  QWidget panel(&window);
  QLabel label(&panel);
  EXPECT_EQ(HintRouter::HintOf(&label), QStringLiteral("window"));
  panel.setStatusTip(QStringLiteral("panel"));
  EXPECT_EQ(HintRouter::HintOf(&label), QStringLiteral("panel"));
  EXPECT_EQ(HintRouter::HintSource(&label), &panel);
  QDialog dialog(&window);
  QLabel inside(&dialog);
  EXPECT_EQ(HintRouter::HintSource(&inside), nullptr);
  EXPECT_EQ(HintRouter::HintOf(&inside), QString());
}

}  // namespace vorta::test
