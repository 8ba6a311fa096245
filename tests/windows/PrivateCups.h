// A CUPS scheduler of the test's own: its configuration, spool and socket in a temporary
// directory, no network port, and queues whose device writes each job to a file.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace vorta::test {

class PrivateCups {
 public:
  PrivateCups() = default;
  ~PrivateCups() {
    if (cupsd_.state() != QProcess::NotRunning) {
      cupsd_.terminate();
      if (!cupsd_.waitForFinished(5000)) cupsd_.kill();
      cupsd_.waitForFinished(5000);
    }
  }
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  // Starts cupsd in the foreground; false with Why() saying what stood in the way.
  bool Start() {
    const QString cupsd =
        QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
    if (cupsd.isEmpty()) return Fail(QStringLiteral("no cupsd (package cups-daemon)"));
    if (!QFileInfo::exists(QStringLiteral("/usr/lib/cups/daemon/cups-exec"))) {
      return Fail(QStringLiteral("no /usr/lib/cups/daemon/cups-exec"));
    }
    if (!dir_.isValid()) return Fail(QStringLiteral("no temporary directory"));
    for (const char* sub : {"etc", "spool", "tmp", "cache", "state", "log", "bin/backend", "out"}) {
      QDir().mkpath(Path(QString::fromLatin1(sub)));
    }
    // The scheduler runs backends as the user lp when it runs as root: the output folder is
    // everyone's.
    QFile::setPermissions(Path(QStringLiteral("out")), QFileDevice::Permissions(0x7777));
    QFile::link(QStringLiteral("/usr/lib/cups/daemon"), Path(QStringLiteral("bin/daemon")));
    // The job's own bytes to the file named by the device URI, replaced only when complete.
    Write(QStringLiteral("bin/backend/vortafile"),
          "#!/bin/sh\n"
          "if [ $# -eq 0 ]; then echo 'file vortafile \"Unknown\" \"File\"'; exit 0; fi\n"
          "target=${DEVICE_URI#vortafile:}\n"
          "if [ $# -ge 6 ]; then cat \"$6\"; else cat; fi > \"$target.part\" || exit 1\n"
          "chmod 644 \"$target.part\" && mv \"$target.part\" \"$target\"\n");
    QFile::setPermissions(Path(QStringLiteral("bin/backend/vortafile")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    Write(QStringLiteral("etc/cupsd.conf"),
          "Listen " + Socket().toUtf8() +
              "\nLogLevel info\nBrowsing No\nWebInterface No\nDefaultAuthType None\n"
              "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
              "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n");
    const QByteArray root = dir_.path().toUtf8();
    Write(QStringLiteral("etc/cups-files.conf"),
          "ServerRoot " + root + "/etc\nRequestRoot " + root + "/spool\nTempDir " + root +
              "/tmp\nCacheDir " + root + "/cache\nStateDir " + root + "/state\nErrorLog " + root +
              "/log/error_log\nAccessLog " + root + "/log/access_log\nPageLog " + root +
              "/log/page_log\nServerBin " + root + "/bin\nDataDir /usr/share/cups\n");
    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    cupsd_.start(
        cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), Path(QStringLiteral("etc/cupsd.conf")),
                QStringLiteral("-s"), Path(QStringLiteral("etc/cups-files.conf"))});
    if (!cupsd_.waitForStarted(5000)) return Fail(QStringLiteral("cupsd does not start"));
    bool ended = false;
    const bool settled = QTest::qWaitFor(
        [&] {
          ended = cupsd_.state() == QProcess::NotRunning;
          return ended || (QFileInfo::exists(Socket()) &&
                           Tool(QStringLiteral("lpstat"), {QStringLiteral("-r")}));
        },
        10000);
    if (ended) {
      return Fail(QStringLiteral("cupsd ended: ") + QString::fromUtf8(cupsd_.readAll()) + Log());
    }
    if (!settled) return Fail(QStringLiteral("cupsd does not answer on its socket") + Log());
    return true;
  }

  QString Why() const { return why_; }
  QString Socket() const { return Path(QStringLiteral("cups.sock")); }
  // Where the queue named name writes its jobs.
  QString OutputOf(const QString& name) const {
    return Path(QStringLiteral("out/") + name + QStringLiteral(".pdf"));
  }

  // A raw queue (the page as the program sent it) whose device is the file OutputOf(name).
  bool AddFileQueue(const QString& name, bool make_default) {
    if (!Tool(QStringLiteral("lpadmin"),
              {QStringLiteral("-p"), name, QStringLiteral("-v"),
               QStringLiteral("vortafile:") + OutputOf(name), QStringLiteral("-E"),
               QStringLiteral("-m"), QStringLiteral("raw")})) {
      return false;
    }
    return !make_default || Tool(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name});
  }

  // Runs a CUPS client tool against this scheduler; true when it succeeded.
  bool Tool(const QString& tool, const QStringList& arguments, QString* output = nullptr) const {
    QProcess process;
    process.setProcessEnvironment(Environment());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, arguments);
    const bool done = process.waitForFinished(15000);
    if (output != nullptr) *output = QString::fromUtf8(process.readAll());
    return done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  }

  // The environment of a client of this scheduler.
  QProcessEnvironment Environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), Socket());
    return environment;
  }

  // Waits (up to 30 s) until the queue has no job left to do.
  bool WaitUntilIdle(const QString& name) const {
    return QTest::qWaitFor(
        [&] {
          QString jobs;
          return Tool(QStringLiteral("lpstat"), {QStringLiteral("-o"), name}, &jobs) &&
                 jobs.trimmed().isEmpty();
        },
        30000);
  }

  QString Log() const {
    QFile log(Path(QStringLiteral("log/error_log")));
    return log.open(QIODevice::ReadOnly) ? QStringLiteral("\n") + QString::fromUtf8(log.readAll())
                                         : QString();
  }

 private:
  QString Path(const QString& relative) const { return dir_.filePath(relative); }
  void Write(const QString& relative, const QByteArray& text) const {
    QFile file(Path(relative));
    if (file.open(QIODevice::WriteOnly)) file.write(text);
  }
  bool Fail(const QString& why) {
    why_ = why;
    return false;
  }

  QTemporaryDir dir_;
  QProcess cupsd_;
  QString why_;
};

}  // namespace vorta::test
