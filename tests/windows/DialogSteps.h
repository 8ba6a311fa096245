// Steps for the modal driver that work on one kind of dialog, and the input a person gives it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <string>

#include "support/ModalDriver.h"

namespace vorta::test {

// A step for the next modal window, which must be a Dialog. A step that fails fatally, or meets
// another window, closes it: no test waits on a dialog left open.
template <class Dialog>
ModalDriver::Step On(std::function<void(Dialog&)> step) {
  return [step](QWidget* modal) {
    auto* dialog = dynamic_cast<Dialog*>(modal);
    if (dialog == nullptr) {
      ADD_FAILURE() << "unexpected modal window: " << modal->windowTitle().toStdString();
      modal->close();
      return;
    }
    QApplication::setActiveWindow(dialog);
    step(*dialog);
    if (::testing::Test::HasFatalFailure()) dialog->close();
  };
}

// A key as the keyboard gives it: to the widget with the focus.
inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* target = QApplication::focusWidget();
  ASSERT_NE(target, nullptr) << "no widget has the focus";
  QTest::keyClick(target, key, modifiers);
}

inline void ClickItem(QListWidget& list, int row) {
  list.scrollToItem(list.item(row));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                    list.visualItemRect(list.item(row)).center());
}

inline void DoubleClickItem(QListWidget& list, int row) {
  list.scrollToItem(list.item(row));
  const QPoint at = list.visualItemRect(list.item(row)).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
}

// The row selected in list, -1 for none.
inline int SelectedRow(const QListWidget& list) {
  const QList<QListWidgetItem*> selected = list.selectedItems();
  return selected.isEmpty() ? -1 : list.row(selected.first());
}

}  // namespace vorta::test
