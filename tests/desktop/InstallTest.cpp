// Installing for one user: cmake --install into a prefix of its own gives a program directory
// that stays writable, a desktop entry that starts the installed executable, AppStream metainfo
// and the icons, all accepted by the desktop's validators; and the committed icon files are what
// the icon generator draws.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <functional>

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

  // Its printing module lies beside it, where it finds it for a page.
  const QString page = dir.filePath(QStringLiteral("page.pdf"));
  QProcessEnvironment no_printers = environment;
  no_printers.insert(QStringLiteral("CUPS_SERVER"), dir.filePath(QStringLiteral("no-cups.sock")));
  const ToolRun printed = RunTool(program, {QStringLiteral("--render"), page}, no_printers);
  EXPECT_EQ(printed.status, 0) << printed.output.toStdString();
  EXPECT_TRUE(ReadAll(page).startsWith("%PDF-"));
}

// What a refused or failed installation does: each case sets a prefix up (its path as printf's
// %b reads it, under the case's folder) and the tools on PATH, and says what cmake --install says
// on stderr (it ends with status 1) and what is under the case's folder afterwards.
struct RefusedCase {
  const char* name;
  const char* prefix;
  // Makes what stands in the prefix before the installation, and the tools in their folder.
  std::function<void(const QString& prefix, const QString& tools)> setup;
  bool tools_alone;     // PATH is the tools' folder alone; else it comes first
  const char* message;  // part of stderr
  bool made;            // the installation was made, and a validator refused it
  QStringList after;    // else: everything under the case's folder, the tools apart
};

// Writes an executable script.
void WriteTool(const QString& path, const QByteArray& script) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write("#!/bin/sh\n" + script);
  file.close();
  file.setPermissions(file.permissions() | QFile::ExeOwner);
}

void MakeFolder(const QString& path) { QDir().mkpath(path); }

// Everything under folder, relative to it and sorted, the tools' folder apart.
QStringList Under(const QString& folder) {
  QStringList found;
  QDirIterator entries(folder,
                       QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
  while (entries.hasNext()) {
    const QString name = QDir(folder).relativeFilePath(entries.next());
    if (!name.startsWith(QStringLiteral("tools"))) found << name;
  }
  found.sort();
  return found;
}

const char kControl[] =
    "the path of its program would hold a line end or another control character";
const char kEntry[] = "share/applications/" VORTA_APP_ID ".desktop";

const RefusedCase kRefused[] = {
    {"LineEndInThePrefix", "mio\\nposto", nullptr, false, kControl, false, {}},
    {"EscapeInThePrefix", "mio\\033]0;x\\007posto", nullptr, false, kControl, false, {}},
    {"PrefixThatIsNoUtf8Text",
     "caf\\0351",
     nullptr,
     false,
     "the path of its program would be no UTF-8 text",
     false,
     {}},
    {"FolderWhereTheProgramGoes",
     "p",
     [](const QString& prefix, const QString&) { MakeFolder(prefix + "/opt/vorta/Vorta.Exe"); },
     false,
     "/p/opt/vorta/Vorta.Exe is a folder, where a file of Vorta goes.",
     false,
     {"p", "p/opt", "p/opt/vorta", "p/opt/vorta/Vorta.Exe"}},
    {"FifoWhereTheProgramGoes",
     "p",
     [](const QString& prefix, const QString&) {
       MakeFolder(prefix + "/opt/vorta");
       mkfifo(QFile::encodeName(prefix + "/opt/vorta/Vorta.Exe").constData(), 0644);
     },
     false,
     "/p/opt/vorta/Vorta.Exe is no regular file, where a file of Vorta goes.",
     false,
     {"p", "p/opt", "p/opt/vorta", "p/opt/vorta/Vorta.Exe"}},
    {"FolderWhereTheEntryGoes",
     "p",
     [](const QString& prefix, const QString&) { MakeFolder(prefix + '/' + kEntry); },
     false,
     ".desktop is a folder, where a file of Vorta goes.",
     false,
     {"p", "p/share", "p/share/applications", QStringLiteral("p/") + kEntry}},
    {"FileWhereAFolderGoes",
     "p",
     [](const QString& prefix, const QString&) {
       MakeFolder(prefix);
       WriteTool(prefix + "/share", "");
     },
     false,
     "/p/share is no folder, and ",
     false,
     {"p", "p/share"}},
    {"LinkToNothingWhereAFolderGoes",
     "p",
     [](const QString& prefix, const QString&) {
       MakeFolder(prefix);
       QFile::link("/nowhere/at/all", prefix + "/opt");
     },
     false,
     "/p/opt is a link to nothing, and ",
     false,
     {"p", "p/opt"}},
    // The validators are looked for first: without one nothing is installed.
    {"ValidatorMissing",
     "p",
     nullptr,
     true,
     "desktop-file-validate (Debian package desktop-file-utils) is missing",
     false,
     {}},
    {"EntryThatItsValidatorRefuses",
     "p",
     [](const QString&, const QString& tools) {
       WriteTool(tools + "/desktop-file-validate", "echo \"$1: error: planted\" >&2\nexit 1\n");
     },
     false,
     ".desktop does not pass desktop-file-validate:\n",
     true,
     {}},
    {"MetainfoThatItsValidatorRefuses",
     "p",
     [](const QString&, const QString& tools) {
       WriteTool(tools + "/appstreamcli", "echo \"E: planted\"\nexit 3\n");
     },
     false,
     ".metainfo.xml does not pass appstreamcli:\nE: planted",
     true,
     {}},
};

TEST(Install, RefusesWhatItCannotMakeWholeAndEndsNonZeroUnlessTheFilesValidate) {
  for (const RefusedCase& c : kRefused) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString prefix = dir.filePath(QString::fromLatin1(c.prefix));
    const QString tools = dir.filePath(QStringLiteral("tools"));
    ASSERT_TRUE(QDir().mkpath(tools));
    if (c.setup) c.setup(prefix, tools);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"),
                       c.tools_alone ? tools : tools + u':' + environment.value("PATH"));
    // The prefix's bytes come from printf: a command line of text cannot carry every byte.
    QProcess install;
    install.setProcessEnvironment(environment);
    install.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("exec \"$0\" --install \"$1\" --prefix \"$(printf %b \"$2\")\""),
                   QStringLiteral(VORTA_CMAKE), QStringLiteral(VORTA_BUILD_DIR), prefix});
    ASSERT_TRUE(install.waitForFinished(60000));
    const QString err = QString::fromLocal8Bit(install.readAllStandardError());
    EXPECT_EQ(install.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(install.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(QString::fromLatin1(c.message))) << err.toStdString();
    if (c.made) {
      EXPECT_TRUE(QFileInfo(prefix + QStringLiteral("/opt/vorta/Vorta.Exe")).isFile());
      EXPECT_TRUE(QFileInfo(prefix + u'/' + kEntry).isFile());
    } else {
      EXPECT_EQ(Under(dir.path()), c.after) << Under(dir.path()).join(u' ').toStdString();
    }
  }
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
