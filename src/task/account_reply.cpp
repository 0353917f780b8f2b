#include "task/account_reply.h"

#include <QJsonDocument>
#include <QJsonObject>

QString accountFailureReply(int errorCode, const QString &message) {
  const QJsonObject reply{{"code", -1}, {"errcode", errorCode}, {"msg", message}};
  return QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}
