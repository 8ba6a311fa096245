// A text held in place of the hint stays while the pointer rests and gives way once it moves.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QPushButton>

#include "services/HintRouter.h"

namespace vorta::test {
namespace {

void Enter(QWidget* widget) {
  QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QCursor::pos());
  QApplication::sendEvent(widget, &event);
}

TEST(HintRouter, HeldTextStaysUntilThePointerMoves) {
  QStringList shown;
  HintRouter router([&](const QString& hint) { shown.append(hint); });
  QWidget window;
  auto* button = new QPushButton(QStringLiteral("&Info"), &window);
  button->setStatusTip(QStringLiteral("Circa l'Autore..."));
  window.show();
  QCursor::setPos(100, 100);

  router.Hold(QStringLiteral("Pagina salvata nel file /tmp/Vorta.pdf"));
  // A window closing under the resting pointer sends an enter without any movement.
  Enter(button);
  EXPECT_EQ(shown, QStringList{QStringLiteral("Pagina salvata nel file /tmp/Vorta.pdf")});

  QCursor::setPos(120, 100);
  Enter(button);
  EXPECT_EQ(shown.last(), QStringLiteral("Circa l'Autore..."));
  // Held no more: the next widget's hint shows at once.
  Enter(&window);
  EXPECT_EQ(shown.last(), QString());
}

}  // namespace
}  // namespace vorta::test
