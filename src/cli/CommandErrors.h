// The two ways a command of the command line ends without doing its work.
#pragma once

#include <QString>
#include <stdexcept>

namespace vorta {

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitWrongCommand = 2;
// The file was written, but a failing point ended the drawing early.
inline constexpr int kExitDrawingFailed = 3;

// What the command line cannot do; message() is the user's text (exit status 1).
class CommandFailure : public std::runtime_error {
 public:
  explicit CommandFailure(const QString& message, int status = kExitFailed)
      : std::runtime_error(message.toStdString()), message_(message), status_(status) {}
  const QString& message() const { return message_; }
  int status() const { return status_; }

 private:
  QString message_;
  int status_;
};

// A command line that asks for something wrong (exit status 2).
class WrongCommand : public CommandFailure {
 public:
  explicit WrongCommand(const QString& message) : CommandFailure(message, kExitWrongCommand) {}
};

}  // namespace vorta
