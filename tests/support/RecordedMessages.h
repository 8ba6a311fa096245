// Messages recorded instead of shown, and questions answered from a list, so that no test waits
// on a modal box.
#pragma once

#include <QList>
#include <QStringList>
#include <functional>

#include "services/UserMessages.h"

namespace vorta::test {

class RecordedMessages final : public UserMessages {
 public:
  void ShowMessage(QWidget* /*parent*/, const QString& text) override {
    texts.append(text);
    if (while_shown) while_shown();
  }
  // Answers with the next of answers (true: OK); No once they are used up.
  bool Confirm(QWidget* /*parent*/, const QString& text) override {
    questions.append(text);
    return answers.isEmpty() ? false : answers.takeFirst();
  }

  // Runs while a message is up, as what happens before the user presses OK (a resize, ...).
  std::function<void()> while_shown;

  QStringList texts;
  QStringList questions;
  QList<bool> answers;
};

}  // namespace vorta::test
