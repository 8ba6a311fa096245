/*
 * Upper-cases the field's text through its own change signal and drops the selection on focus.
 */
#include "widgets/CapsLineEdit.h"

#include <QFocusEvent>

namespace vorta {

CapsLineEdit::CapsLineEdit(QWidget* parent) : QLineEdit(parent) {
  // Typed and set texts alike pass through here.
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    const QString upper = text.toUpper();
    // setText below emits textChanged again; this return ends that nested call.
    if (upper == text) return;
    // Saved first because setText moves the cursor to the end.
    const int cursor = cursorPosition();
    setText(upper);
    setCursorPosition(cursor);
  });
}

void CapsLineEdit::focusInEvent(QFocusEvent* event) {
  // The base class may select the whole text here, so it must run before the check.
  QLineEdit::focusInEvent(event);
  if (hasSelectedText()) {
    deselect();
    setCursorPosition(static_cast<int>(text().size()));
  }
}

}  // namespace vorta
