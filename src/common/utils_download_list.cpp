#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>

#include "common/text_encoders.h"
#include "common/utils.h"

namespace {

QString childText(const QDomElement& element, const char* name) {
  const QDomElement child = element.firstChildElement(QLatin1String(name));
  return child.isNull() ? QString() : child.text();
}

}  // namespace

bool Utils::getNeedDownloadLibusbFiles(const QString& listXml, const QString& type,
                                       QList<FileDownloadInfo>& files) {
  return getNeedDownloadLibusbFiles(listXml, type, files, QCoreApplication::applicationDirPath());
}

bool Utils::getNeedDownloadLibusbFiles(const QString& listXml, const QString& type,
                                       QList<FileDownloadInfo>& files, const QString& folder) {
  if (listXml.isEmpty()) return !files.isEmpty();
  QDomDocument document;
  document.setContent(listXml);
  const QDomElement group = document.firstChildElement(QStringLiteral("UsbFiles"))
                                .firstChildElement(QStringLiteral("x86"));
  if (group.isNull()) return !files.isEmpty();

  for (QDomElement element = group.firstChildElement(QStringLiteral("file")); !element.isNull();
       element = element.nextSiblingElement(QStringLiteral("file"))) {
    FileDownloadInfo info;
    info.url = childText(element, "url");
    info.md5 = childText(element, "md5");
    info.name = childText(element, "name");
    info.size = childText(element, "size").toULongLong();
    info.type = childText(element, "type");
    if (info.type != type) continue;
    // The list names files with "\" separators; here the file system's own are used.
    QString relative = info.name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    info.name = folder + QLatin1Char('/') + relative;
    if (!QFileInfo::exists(info.name)) {
      files.append(info);
      continue;
    }
    const QString md5 = QString::fromStdString(get_file_md5_ex(info.name.toStdString()));
    if (md5.toUpper() != info.md5.toUpper()) files.append(info);
  }
  return !files.isEmpty();
}
