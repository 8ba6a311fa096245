// Runs a tool to its end and keeps what it said, for the tests of the installed files.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace vorta::test {

struct ToolRun {
  int status = -1;  // -1: did not start, crashed or ran past the minute's cap
  QString output;   // standard output and error together
};

inline ToolRun RunTool(
    const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess tool;
  tool.setProcessEnvironment(environment);
  tool.setProcessChannelMode(QProcess::MergedChannels);
  tool.start(program, arguments);
  if (!tool.waitForFinished(60000)) return {};
  return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
          QString::fromLocal8Bit(tool.readAll())};
}

}  // namespace vorta::test
