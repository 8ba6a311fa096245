// Takes the addresses that the program hands to the desktop, instead of opening them.
#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace vorta::test {

// Handles the given URL schemes for its lifetime and keeps every address it is given.
class UrlRecorder final : public QObject {
  Q_OBJECT

 public:
  explicit UrlRecorder(QStringList schemes);
  ~UrlRecorder() override;
  UrlRecorder(const UrlRecorder&) = delete;
  UrlRecorder& operator=(const UrlRecorder&) = delete;

  QList<QUrl> urls;

 public slots:
  void Open(const QUrl& url);

 private:
  QStringList schemes_;
};

}  // namespace vorta::test
