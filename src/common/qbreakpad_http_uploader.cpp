#include "common/qbreakpad_http_uploader.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QMetaEnum>

QBreakpadHttpUploader::QBreakpadHttpUploader(QObject* parent) : QObject(parent) {}

QBreakpadHttpUploader::QBreakpadHttpUploader(const QUrl& url, QObject* parent)
    : QObject(parent), request_(url) {}

QBreakpadHttpUploader::~QBreakpadHttpUploader() {
  if (reply_ != nullptr) {
    qWarning("m_reply is not NULL");
    reply_->deleteLater();
  }
}

QString QBreakpadHttpUploader::remoteUrl() const { return request_.url().toString(); }

void QBreakpadHttpUploader::setUrl(const QUrl& url) { request_.setUrl(url); }

void QBreakpadHttpUploader::uploadDump(const QString& path) {
  auto file = std::make_unique<QFile>(path);
  if (!file->open(QIODevice::ReadOnly)) return;

  auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
  QHttpPart name;
  name.setBody(QCoreApplication::applicationName().toLatin1());
  form->append(name);
  QHttpPart version;
  version.setBody(QCoreApplication::applicationVersion().toLatin1());
  form->append(version);
  QHttpPart dump;
  dump.setHeader(QNetworkRequest::ContentDispositionHeader,
                 QStringLiteral("form-data; name=\"upload_file_minidump\"; filename=\"%1\"")
                     .arg(QFileInfo(path).fileName()));
  dump.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/octet-stream"));
  dump.setBodyDevice(file.get());
  form->append(dump);

  request_.setHeader(QNetworkRequest::UserAgentHeader,
                     QString(QCoreApplication::applicationName() + QLatin1Char('/') +
                             QCoreApplication::applicationVersion())
                         .toLatin1());
  file_ = std::move(file);
  reply_ = network_.post(request_, form);
  form->setParent(reply_);
  connect(reply_, &QNetworkReply::uploadProgress, this,
          &QBreakpadHttpUploader::onUploadProgress);
  connect(reply_, &QNetworkReply::errorOccurred, this, &QBreakpadHttpUploader::onError);
  connect(reply_, &QNetworkReply::finished, this, &QBreakpadHttpUploader::onUploadFinished);
}

void QBreakpadHttpUploader::onUploadProgress(qint64 sent, qint64 total) {
  qDebug("upload progress: %lld/%lld", static_cast<long long>(sent),
         static_cast<long long>(total));
}

void QBreakpadHttpUploader::onError(QNetworkReply::NetworkError code) {
  qDebug() << QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code);
}

void QBreakpadHttpUploader::onUploadFinished() {
  if (reply_ == nullptr) return;
  const QString answer = QString::fromUtf8(reply_->readAll());
  qDebug() << "Upload finished";
  qDebug() << "Answer: " << answer;
  if (reply_->error() != QNetworkReply::NoError) {
    qWarning("Upload error: %d - %s", static_cast<int>(reply_->error()),
             qPrintable(reply_->errorString()));
  } else {
    qDebug() << "Upload to " << remoteUrl() << " success!";
    if (file_ != nullptr) {
      file_->close();
      file_->remove();
    }
  }
  emit finished(answer);
  reply_->close();
  reply_->deleteLater();
  reply_ = nullptr;
  file_.reset();
}
