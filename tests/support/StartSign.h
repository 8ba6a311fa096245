// The sign that a started program got past its start under its own name: it removes the
// half-written settings files that ended runs left, once it has taken its name and made its
// window, just before showing it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QString>

namespace vorta::test {

// Leaves in directory a half-written temporary file of base (the settings file unless told) of a
// run that has ended, as a killed run leaves it; returns its path (empty when it could not be
// written).
inline QString PlantStaleTemporary(const QString& directory,
                                   const QString& base = QStringLiteral("Vorta.Ini")) {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  QString path = directory + QStringLiteral("/%1.%2.0.tmp").arg(base).arg(child);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write("[PRINCIPALE]\r\nWi") < 0) return QString();
  return path;
}

// True once the program has removed the planted file while still running. False when it ended
// first, or after the cap.
inline bool StartedPastItsName(QProcess& program, const QString& planted, int cap_ms = 20000) {
  const QDeadlineTimer deadline(cap_ms);
  while (QFile::exists(planted)) {
    if (program.state() == QProcess::NotRunning || deadline.hasExpired()) return false;
    program.waitForFinished(20);  // also the pause between two looks
  }
  return program.state() == QProcess::Running;
}

}  // namespace vorta::test
