// A copy of the built program in a directory of its own, under the name given, with its printing
// module beside it unless told.
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

namespace vorta::test {

enum class PrintModuleCopy { kBeside, kLeftOut };

inline QString CopyProgram(const QTemporaryDir& dir, const QString& name,
                           PrintModuleCopy module = PrintModuleCopy::kBeside) {
  const QString target = dir.filePath(name);
  if (!QFile::copy(QStringLiteral(VORTA_EXE), target)) return QString();
  QFile::setPermissions(target, QFile::permissions(target) | QFile::ExeOwner);
  if (module == PrintModuleCopy::kBeside) {
    // One module serves every copy in the directory.
    const QString built = QStringLiteral(VORTA_PRINT_MODULE);
    const QString beside = dir.filePath(QFileInfo(built).fileName());
    if (!QFile::exists(beside) && !QFile::copy(built, beside)) return QString();
  }
  return target;
}

}  // namespace vorta::test
