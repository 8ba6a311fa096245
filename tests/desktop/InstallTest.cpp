// Installing for one user: cmake --install into a prefix of its own gives a program directory
// that stays writable, a desktop entry that starts the installed executable, AppStream metainfo
// and the icons, all accepted by the desktop's validators; and the committed icon files are what
// the icon generator draws.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "ToolRun.h"
#include "support/StartSign.h"

namespace vorta::test {
namespace {

const QString kAppId = QStringLiteral(VORTA_APP_ID);

// The program's files in the hicolor icon theme, relative to the theme's folder.
QStringList IconFiles() {
  return {QStringLiteral("scalable/apps/") + kAppId + QStringLiteral(".svg"),
          QStringLiteral("48x48/apps/") + kAppId + QStringLiteral(".png"),
          QStringLiteral("256x256/apps/") + kAppId + QStringLiteral(".png")};
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The value of key in the entry's main group, as written.
QString EntryValue(const QString& entry, const QString& key) {
  for (const QString& line : entry.split(QLatin1Char('\n'))) {
    if (line.startsWith(key + QLatin1Char('='))) return line.mid(key.size() + 1);
  }
  return QString();
}

// A string value read back: \s \n \t \r and \\ stand for their characters.
QString UnescapeString(const QString& value) {
  QString text;
  for (int i = 0; i < value.size(); ++i) {
    if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    const QChar next = value[++i];
    text += next == QLatin1Char('s')   ? QChar(' ')
            : next == QLatin1Char('n') ? QChar('\n')
            : next == QLatin1Char('t') ? QChar('\t')
            : next == QLatin1Char('r') ? QChar('\r')
                                       : next;
  }
  return text;
}

// The arguments of an Exec command line, read as the launcher reads them: double quotes group,
// and inside them a backslash takes the next character as it is; %% is a percent sign.
QStringList ExecArguments(const QString& exec) {
  const QString line = UnescapeString(exec);
  QStringList arguments;
  QString current;
  bool quoted = false;
  bool any = false;
  for (int i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    const bool has_next = i + 1 < line.size();
    // A backslash inside quotes, and %% anywhere, stand for the character that follows.
    const bool escaped = quoted && c == QLatin1Char('\\') && has_next;
    const bool percent = c == QLatin1Char('%') && has_next && line[i + 1] == QLatin1Char('%');
    if (escaped || percent) {
      current += line[++i];
    } else if (c == QLatin1Char('"')) {
      quoted = !quoted;
      any = true;
    } else if (c == QLatin1Char(' ') && !quoted) {
      if (any || !current.isEmpty()) arguments.append(current);
      current.clear();
      any = false;
    } else {
      current += c;
      any = true;
    }
  }
  if (any || !current.isEmpty()) arguments.append(current);
  return arguments;
}

TEST(Install, IntoAPrefixOfItsOwnGivesWhatTheDesktopNeeds) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Blanks, quotes, a dollar, a back quote and a percent sign: what a launcher reads as its own.
  const QString prefix = dir.filePath(QStringLiteral("mio \"posto\" $HOME `x` 50%"));
  const ToolRun install = RunTool(QStringLiteral(VORTA_CMAKE),
                                  {QStringLiteral("--install"), QStringLiteral(VORTA_BUILD_DIR),
                                   QStringLiteral("--prefix"), prefix});
  ASSERT_EQ(install.status, 0) << install.output.toStdString();

  const QString program = prefix + QStringLiteral("/opt/vorta/Vorta.Exe");
  const QFileInfo program_file(program);
  ASSERT_TRUE(program_file.isFile());
  EXPECT_TRUE(program_file.isExecutable());
  // The program keeps its settings and archive beside itself.
  EXPECT_TRUE(QFileInfo(program_file.path()).isWritable());

  const QString share = prefix + QStringLiteral("/share");
  const QString entry_path =
      share + QStringLiteral("/applications/") + kAppId + QStringLiteral(".desktop");
  const QString metainfo_path =
      share + QStringLiteral("/metainfo/") + kAppId + QStringLiteral(".metainfo.xml");
  const ToolRun entry_check = RunTool(QStringLiteral("desktop-file-validate"), {entry_path});
  EXPECT_EQ(entry_check.status, 0) << entry_check.output.toStdString();
  EXPECT_TRUE(entry_check.output.trimmed().isEmpty()) << entry_check.output.toStdString();
  const ToolRun metainfo_check = RunTool(QStringLiteral("appstreamcli"),
                                         {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                          QStringLiteral("--strict"), metainfo_path});
  EXPECT_EQ(metainfo_check.status, 0) << metainfo_check.output.toStdString();

  const QString entry = QString::fromUtf8(ReadAll(entry_path));
  EXPECT_EQ(ExecArguments(EntryValue(entry, QStringLiteral("Exec"))), QStringList{program});
  EXPECT_EQ(UnescapeString(EntryValue(entry, QStringLiteral("TryExec"))), program);
  EXPECT_EQ(EntryValue(entry, QStringLiteral("Icon")), kAppId);
  const QString metainfo = QString::fromUtf8(ReadAll(metainfo_path));
  EXPECT_TRUE(metainfo.contains(QStringLiteral("<launchable type=\"desktop-id\">") + kAppId +
                                QStringLiteral(".desktop</launchable>")));

  const QString icons = share + QStringLiteral("/icons/hicolor/");
  const QString committed = QStringLiteral(VORTA_SOURCE_DIR "/data/icons/hicolor/");
  for (const QString& file : IconFiles()) {
    EXPECT_EQ(ReadAll(icons + file), ReadAll(committed + file)) << file.toStdString();
  }
  for (int size : {48, 256}) {
    const QImage png(icons + QStringLiteral("%1x%1/apps/").arg(size) + kAppId +
                     QStringLiteral(".png"));
    EXPECT_EQ(png.size(), QSize(size, size));
  }

  // Installing again leaves the user's files beside the program alone.
  const QString settings = program_file.path() + QStringLiteral("/Vorta.Ini");
  {
    QFile file(settings);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[PRINCIPALE]\r\nWidth=700\r\n");
  }
  const ToolRun again = RunTool(QStringLiteral(VORTA_CMAKE),
                                {QStringLiteral("--install"), QStringLiteral(VORTA_BUILD_DIR),
                                 QStringLiteral("--prefix"), prefix});
  ASSERT_EQ(again.status, 0) << again.output.toStdString();
  EXPECT_EQ(ReadAll(settings), QByteArray("[PRINCIPALE]\r\nWidth=700\r\n"));

  // The installed program starts from there (under another name it would end at once).
  const QString planted = PlantStaleTemporary(program_file.path());
  ASSERT_FALSE(planted.isEmpty());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  QProcess started;
  started.setProcessEnvironment(environment);
  started.start(program, {});
  ASSERT_TRUE(started.waitForStarted());
  EXPECT_TRUE(StartedPastItsName(started, planted)) << "the installed program ended at start";
  started.kill();
  started.waitForFinished();
}

TEST(Icon, CommittedFilesAreWhatTheGeneratorDraws) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const ToolRun generate = RunTool(QStringLiteral(VORTA_MAKE_ICON), {dir.path(), kAppId});
  ASSERT_EQ(generate.status, 0) << generate.output.toStdString();
  for (const QString& file : IconFiles()) {
    const QByteArray drawn = ReadAll(dir.filePath(file));
    ASSERT_FALSE(drawn.isEmpty()) << file.toStdString();
    EXPECT_EQ(drawn, ReadAll(QStringLiteral(VORTA_SOURCE_DIR "/data/icons/hicolor/") + file))
        << file.toStdString() << " differs from what the generator draws; run again:\n  "
        << VORTA_MAKE_ICON << " data/icons/hicolor " << VORTA_APP_ID;
  }
}

}  // namespace
}  // namespace vorta::test
