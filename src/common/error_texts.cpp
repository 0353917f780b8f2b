#include "common/error_texts.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QMap>

#include <mutex>

namespace {

constexpr char kTablePath[] = ":/xml/res/xml/errors.xml";

std::mutex g_mutex;
QMap<int, QString> g_texts;  // guarded by g_mutex; filled once, on first use

void loadTable() {
  QFile file(QString::fromLatin1(kTablePath));
  if (!file.open(QIODevice::ReadOnly)) return;  // the next call tries again
  QDomDocument document;
  document.setContent(QString::fromUtf8(file.readAll()));
  const QDomElement root = document.firstChildElement(QStringLiteral("errors"));
  for (QDomElement element = root.firstChildElement(QStringLiteral("error")); !element.isNull();
       element = element.nextSiblingElement()) {
    g_texts.insert(element.attribute(QStringLiteral("id")).toInt(),
                   element.attribute(QStringLiteral("desc")));
  }
}

}  // namespace

QString convertErrorCodeToMsg(int code) {
  {
    std::lock_guard lock(g_mutex);
    if (g_texts.isEmpty()) loadTable();
    const auto found = g_texts.constFind(code);
    if (found != g_texts.constEnd()) return found.value();
  }
  return QCoreApplication::translate("QObject", "操作失败");
}

QString convertErrorCodeToDisplay(int code, int category) {
  return QStringLiteral("0x%1%2")
      .arg(static_cast<uint>(category), 2, 16, QLatin1Char('0'))
      .arg(static_cast<uint>(code), 6, 16, QLatin1Char('0'));
}
