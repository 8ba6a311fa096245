// The Debian package for every user: built from this tree by packaging/MakeDeb.cmake, accepted by
// lintian, unpacked into a folder of its own (never installed on the machine) and made read-only
// there. Started from there by an ordinary user, the program keeps his settings and formulas in
// his own ~/.local/share/vorta and finds them again at the next start; the same program copied
// into a folder of the user's own keeps them beside itself. A driver loaded into the program
// (PackageDriver.cpp) works its windows with keys as a person would.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "support/AsOrdinaryUser.h"
#include "support/ProgramRun.h"

namespace vorta::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hands path to the user the program runs as (nobody, under root), who alone may write there.
void GiveToOrdinaryUser(const QString& path) {
  if (geteuid() == 0) {
    ASSERT_EQ(chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
  }
}

QString MadeFolder(const QString& path, QFile::Permissions permissions) {
  QDir().mkpath(path);
  QFile::setPermissions(path, permissions);
  return path;
}

// The package, built once for all the tests and unpacked into a read-only tree.
class Package : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
#ifdef VORTA_SANITIZED
    skip_ = "the package is built from the normal tree; not under the sanitizers";
    return;
#else
    for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps", "lintian", "help2man"}) {
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
        skip_ = std::string(tool) + " is missing (scripts/vorta test installs it)";
        return;
      }
    }
    dir_ = new QTemporaryDir;
    // The ordinary user has to reach what lies inside.
    QFile::setPermissions(dir_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup |
                                            QFile::ExeGroup);
    const QString out = dir_->filePath(QStringLiteral("out"));
    build_ = RunTool(QStringLiteral(VORTA_CMAKE),
                     {QStringLiteral("-DVORTA_BUILD_DIR=" VORTA_BUILD_DIR),
                      QStringLiteral("-DVORTA_DEB_OUTPUT=") + out, QStringLiteral("-P"),
                      QStringLiteral(VORTA_SOURCE_DIR "/packaging/MakeDeb.cmake")});
    const QStringList debs = QDir(out).entryList({QStringLiteral("*.deb")}, QDir::Files);
    if (build_.status != 0 || debs.size() != 1) return;
    deb_ = out + QLatin1Char('/') + debs.first();
    root_ = dir_->filePath(QStringLiteral("root"));
    unpacked_ = RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb_, root_});
    // Read-only for everyone, as an installed system folder is for its users.
    QDirIterator all(root_, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories);
    QStringList paths = {root_};
    while (all.hasNext()) paths << all.next();
    for (const QString& path : paths) {
      QFile::setPermissions(path,
                            QFile::permissions(path) & ~(QFile::WriteOwner | QFile::WriteUser |
                                                         QFile::WriteGroup | QFile::WriteOther));
    }
    QFile::copy(QStringLiteral(VORTA_PACKAGE_DRIVER), Driver());
    QFile::setPermissions(Driver(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
#endif
  }
  static void TearDownTestSuite() {
    if (!root_.isEmpty()) {
      // Writable again, so that the temporary folder can go.
      QDirIterator all(root_, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
      QFile::setPermissions(root_, QFile::permissions(root_) | QFile::WriteOwner);
      while (all.hasNext()) {
        const QString path = all.next();
        QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
      }
    }
    delete dir_;
    dir_ = nullptr;
  }
  void SetUp() override {
    if (!skip_.empty()) GTEST_SKIP() << skip_;
    ASSERT_EQ(build_.status, 0) << build_.output.toStdString();
    ASSERT_FALSE(deb_.isEmpty()) << build_.output.toStdString();
    ASSERT_EQ(unpacked_.status, 0) << unpacked_.output.toStdString();
  }

  static QString Driver() { return dir_->filePath(QStringLiteral("driver.so")); }
  static QString Root(const QString& path) { return root_ + path; }

  // A folder of the test's own for the user the program runs as.
  QString UserFolder(const QString& name) {
    const QString path =
        MadeFolder(dir_->filePath(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    GiveToOrdinaryUser(path);
    return path;
  }

  // Runs program as an ordinary user with HOME at home and the driver doing mode; true when it
  // ended with status 0. Its output is in output.
  bool Drive(const QString& program, const QString& home, const char* mode, QString& output) {
    const QString log = UserFolder(QStringLiteral("log-%1").arg(++runs_));
    const std::string log_file = QFile::encodeName(log + QStringLiteral("/output")).toStdString();
    const std::vector<std::string> environment = {
        "HOME=" + QFile::encodeName(home).toStdString(),
        "PATH=/usr/bin:/bin",
        "QT_QPA_PLATFORM=offscreen",
        "XDG_RUNTIME_DIR=" + QFile::encodeName(log).toStdString(),
        "LD_PRELOAD=" + QFile::encodeName(Driver()).toStdString(),
        std::string("VORTA_DRIVE=") + mode};
    const std::string path = QFile::encodeName(program).toStdString();
    std::string error;
    const bool ended_well = RunAsOrdinaryUser(
        [&] {
          const int status = RunProgram(path, {}, environment, log_file);
          if (status != 0) throw std::runtime_error("exit status " + std::to_string(status));
        },
        error);
    output = QString::fromUtf8(ReadAll(QFile::decodeName(log_file.c_str())));
    if (!ended_well) output += QStringLiteral("\n") + QString::fromStdString(error);
    return ended_well;
  }

  static inline QTemporaryDir* dir_ = nullptr;
  static inline std::string skip_;
  static inline ToolRun build_;
  static inline ToolRun unpacked_;
  static inline QString deb_;
  static inline QString root_;
  int runs_ = 0;
};

TEST_F(Package, HoldsTheProgramItsStarterAndItsDesktopFilesAndLintianAcceptsIt) {
  EXPECT_EQ(QFileInfo(deb_).fileName().section(QLatin1Char('_'), 0, 1),
            QStringLiteral("vorta_" VORTA_VERSION));
  const ToolRun lintian = RunTool(QStringLiteral("lintian"), {deb_});
  std::cout << "lintian " << QFileInfo(deb_).fileName().toStdString() << ":\n"
            << lintian.output.toStdString() << std::endl;
  EXPECT_EQ(lintian.status, 0) << lintian.output.toStdString();
  EXPECT_THAT(lintian.output.toStdString(), Not(HasSubstr("E: "))) << "lintian found errors";

  const ToolRun control = RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb_});
  // The dependencies are the libraries the program links, as dpkg-shlibdeps names them.
  EXPECT_THAT(control.output.toStdString(), HasSubstr("\nVersion: " VORTA_VERSION "\n"));
  for (const char* library : {"libqt6widgets6", "libqt6printsupport6", "libcups2", "libc6"}) {
    EXPECT_THAT(control.output.toStdString(), HasSubstr(library)) << "no dependency on " << library;
  }

  const QFileInfo program(Root(QStringLiteral("/usr/lib/vorta/Vorta.Exe")));
  EXPECT_TRUE(program.isExecutable());
  // Its printing module beside it, a library that is not run by itself.
  const QFileInfo module(Root(QStringLiteral("/usr/lib/vorta/vorta-printing.so")));
  EXPECT_TRUE(module.isFile());
  EXPECT_FALSE(module.isExecutable());
  for (const QFileInfo& binary : {program, module}) {
    const ToolRun sections =
        RunTool(QStringLiteral("readelf"), {QStringLiteral("-S"), binary.filePath()});
    EXPECT_THAT(sections.output.toStdString(), Not(HasSubstr(".debug_info")))
        << binary.fileName().toStdString() << " not stripped";
    EXPECT_THAT(sections.output.toStdString(), Not(HasSubstr(".symtab")))
        << binary.fileName().toStdString() << " not stripped";
  }
  EXPECT_TRUE(QFileInfo(Root(QStringLiteral("/usr/bin/vorta"))).isExecutable());
  EXPECT_THAT(ReadAll(Root(QStringLiteral("/usr/bin/vorta"))).toStdString(),
              HasSubstr("\nexec /usr/lib/vorta/Vorta.Exe \"$@\"\n"));
  const QString entry = Root(QStringLiteral("/usr/share/applications/" VORTA_APP_ID ".desktop"));
  EXPECT_THAT(ReadAll(entry).toStdString(), HasSubstr("\nExec=/usr/lib/vorta/Vorta.Exe\n"));
  const ToolRun entry_check = RunTool(QStringLiteral("desktop-file-validate"), {entry});
  EXPECT_EQ(entry_check.status, 0) << entry_check.output.toStdString();
  for (const char* file : {"/usr/share/metainfo/" VORTA_APP_ID ".metainfo.xml",
                           "/usr/share/icons/hicolor/scalable/apps/" VORTA_APP_ID ".svg",
                           "/usr/share/man/man1/vorta.1.gz", "/usr/share/doc/vorta/copyright"}) {
    EXPECT_TRUE(QFileInfo(Root(QString::fromLatin1(file))).isFile()) << file;
  }
  // The man page is the program's own --help.
  const ToolRun page =
      RunTool(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("zcat \"$0\""),
                                     Root(QStringLiteral("/usr/share/man/man1/vorta.1.gz"))});
  EXPECT_THAT(page.output.toStdString(), HasSubstr("\\-\\-render"));
  EXPECT_THAT(page.output.toStdString(), HasSubstr("~/.local/share/vorta"));
}

TEST_F(Package, AnOrdinaryUserKeepsHisFilesAtHomeAndFindsThemAgain) {
  const QString home = UserFolder(QStringLiteral("home"));
  const QString program = Root(QStringLiteral("/usr/lib/vorta/Vorta.Exe"));
  QString output;
  ASSERT_TRUE(Drive(program, home, "save", output)) << output.toStdString();

  const QString data = home + QStringLiteral("/.local/share/vorta");
  // Made on first need, for the user alone.
  struct stat made;
  ASSERT_EQ(stat(QFile::encodeName(data).constData(), &made), 0) << "no " << data.toStdString();
  EXPECT_EQ(made.st_mode & 07777, 0700u);
  const std::string ini = ReadAll(data + QStringLiteral("/Vorta.Ini")).toStdString();
  EXPECT_THAT(ini, HasSubstr("\r\nGrandezza=70\r\n"));
  EXPECT_THAT(ini, HasSubstr("[PRINCIPALE]\r\nWidth="));
  EXPECT_THAT(ReadAll(data + QStringLiteral("/Vorta.Dat")).toStdString(), HasSubstr("X*Y"));
  EXPECT_FALSE(QFile::exists(Root(QStringLiteral("/usr/lib/vorta/Vorta.Ini"))));

  ASSERT_TRUE(Drive(program, home, "report", output)) << output.toStdString();
  EXPECT_THAT(output.toStdString(), HasSubstr("Grandezza=70\n"));
  EXPECT_THAT(output.toStdString(), HasSubstr("X*Y\n"));
}

// The packaged program prints a page through its stripped module, for an ordinary user.
TEST_F(Package, AnOrdinaryUserPrintsAPageThroughTheModule) {
  const QString home = UserFolder(QStringLiteral("home-print"));
  const std::string page = QFile::encodeName(home + QStringLiteral("/page.pdf")).toStdString();
  const std::string log = QFile::encodeName(home + QStringLiteral("/output")).toStdString();
  const std::vector<std::string> environment = {
      "HOME=" + QFile::encodeName(home).toStdString(), "PATH=/usr/bin:/bin",
      "CUPS_SERVER=" + QFile::encodeName(home + QStringLiteral("/no-cups.sock")).toStdString()};
  const std::string program =
      QFile::encodeName(Root(QStringLiteral("/usr/lib/vorta/Vorta.Exe"))).toStdString();
  std::string error;
  const bool ended_well = RunAsOrdinaryUser(
      [&] {
        const int status = RunProgram(program, {"--render", page}, environment, log);
        if (status != 0) throw std::runtime_error("exit status " + std::to_string(status));
      },
      error);
  EXPECT_TRUE(ended_well) << error << "\n" << ReadAll(QFile::decodeName(log.c_str())).toStdString();
  EXPECT_TRUE(ReadAll(QFile::decodeName(page.c_str())).startsWith("%PDF-"));
}

TEST_F(Package, TheProgramCopiedIntoAFolderOfItsOwnKeepsItsFilesThere) {
  const QString folder = UserFolder(QStringLiteral("portable"));
  const QString program = folder + QStringLiteral("/Vorta.Exe");
  ASSERT_TRUE(QFile::copy(Root(QStringLiteral("/usr/lib/vorta/Vorta.Exe")), program));
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  GiveToOrdinaryUser(program);
  const QString home = UserFolder(QStringLiteral("home-portable"));
  QString output;
  ASSERT_TRUE(Drive(program, home, "save", output)) << output.toStdString();

  EXPECT_THAT(ReadAll(folder + QStringLiteral("/Vorta.Ini")).toStdString(),
              HasSubstr("\r\nGrandezza=70\r\n"));
  EXPECT_THAT(ReadAll(folder + QStringLiteral("/Vorta.Dat")).toStdString(), HasSubstr("X*Y"));
  EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("/.local/share/vorta")));
}

}  // namespace
}  // namespace vorta::test
