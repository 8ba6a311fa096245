// Messages recorded instead of shown, and questions answered from a list, so that no test waits
// on a modal box.
#pragma once

#include <QList>
#include <QStringList>

#include "platform/UserMessages.h"

namespace vorta::test {

class RecordedMessages final : public UserMessages {
 public:
  void ShowMessage(QWidget* /*parent*/, const QString& text) override { texts.append(text); }
  // Answers with the next of answers (true: OK); No once they are used up.
  bool Confirm(QWidget* /*parent*/, const QString& text) override {
    questions.append(text);
    return answers.isEmpty() ? false : answers.takeFirst();
  }

  QStringList texts;
  QStringList questions;
  QList<bool> answers;
};

}  // namespace vorta::test
