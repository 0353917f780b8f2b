#ifndef ZEPH_COMMON_QBREAKPAD_HTTP_UPLOADER_H
#define ZEPH_COMMON_QBREAKPAD_HTTP_UPLOADER_H

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <memory>

// Uploads one crash dump as a multipart form: the application name, its version and the
// dump file. A dump the server took is deleted; one it refused stays for a later attempt.
class QBreakpadHttpUploader : public QObject {
  Q_OBJECT

 public:
  explicit QBreakpadHttpUploader(QObject* parent = nullptr);
  QBreakpadHttpUploader(const QUrl& url, QObject* parent = nullptr);
  ~QBreakpadHttpUploader() override;

  QString remoteUrl() const;
  void setUrl(const QUrl& url);
  void uploadDump(const QString& path);

 signals:
  void finished(QString answer);

 private slots:
  void onUploadProgress(qint64 sent, qint64 total);
  void onError(QNetworkReply::NetworkError code);
  void onUploadFinished();

 private:
  QNetworkAccessManager network_;
  QNetworkRequest request_;
  QPointer<QNetworkReply> reply_;
  std::unique_ptr<QFile> file_;
};

#endif  // ZEPH_COMMON_QBREAKPAD_HTTP_UPLOADER_H
