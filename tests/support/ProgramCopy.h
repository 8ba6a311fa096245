// A copy of the built program in a directory of its own, under the name given.
#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace vorta::test {

inline QString CopyProgram(const QTemporaryDir& dir, const QString& name) {
  const QString target = dir.filePath(name);
  if (!QFile::copy(QStringLiteral(VORTA_EXE), target)) return QString();
  QFile::setPermissions(target, QFile::permissions(target) | QFile::ExeOwner);
  return target;
}

}  // namespace vorta::test
