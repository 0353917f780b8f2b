#include "network/model_update_base.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>

namespace {

// Change-log entries read from one configuration.
constexpr std::size_t kChangeLimit = 10;

std::string childText(const QDomElement& parent, const QString& name) {
  return parent.firstChildElement(name).text().toStdString();
}

CUpdateFileInfo readEntry(const QDomElement& element) {
  CUpdateFileInfo entry;
  entry.url = childText(element, QStringLiteral("url"));
  entry.md5 = childText(element, QStringLiteral("md5"));
  entry.name = childText(element, QStringLiteral("name"));
  bool ok = false;
  const qint64 size = element.firstChildElement(QStringLiteral("size")).text().toLongLong(&ok);
  entry.size = ok ? size : 0;
  return entry;
}

}  // namespace

bool CModelUpdateBase::getUpdateFileListFromUpdateConfig(const std::string& config,
                                                         std::string& version,
                                                         std::list<CUpdateFileInfo>& files,
                                                         std::list<CUpdateChange>& changes) {
  QDomDocument document;
  if (!document.setContent(QByteArray::fromStdString(config))) return false;
  const QDomElement root = document.documentElement();
  if (root.isNull() || root.tagName() != QLatin1String("config")) return false;

  version = childText(root, QStringLiteral("version"));
  if (const QDomElement updater = root.firstChildElement(QStringLiteral("updater"));
      !updater.isNull()) {
    files.push_back(readEntry(updater));
  }
  for (QDomElement element = root.firstChildElement(QStringLiteral("file")); !element.isNull();
       element = element.nextSiblingElement()) {
    files.push_back(readEntry(element));
  }
  const QDomElement log = root.firstChildElement(QStringLiteral("lastchanges"));
  std::size_t read = 0;
  for (QDomElement element = log.firstChildElement(QStringLiteral("version"));
       !element.isNull() && read < kChangeLimit; element = element.nextSiblingElement()) {
    changes.push_back({element.attribute(QStringLiteral("ver")).toStdString(),
                       element.text().toStdString()});
    ++read;
  }
  return true;
}
