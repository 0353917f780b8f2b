#ifndef ZEPH_COMMON_UTILS_H
#define ZEPH_COMMON_UTILS_H

#include <QList>
#include <QString>

#include <cstdint>

// The program's utility functions, grouped by family in their own source files.
class Utils {
 public:
  // One entry of the download list.
  struct FileDownloadInfo {
    QString url;
    QString md5;
    QString name;
    std::uint64_t size = 0;
    QString type;
  };

  // Appends to `files` the entries of the list's "x86" group whose type equals `type`
  // and whose file beside the program is missing or has another MD5. True when `files`
  // is not empty afterwards.
  static bool getNeedDownloadLibusbFiles(const QString& listXml, const QString& type,
                                         QList<FileDownloadInfo>& files);
  // The same against the files of `folder`.
  static bool getNeedDownloadLibusbFiles(const QString& listXml, const QString& type,
                                         QList<FileDownloadInfo>& files, const QString& folder);
};

#endif  // ZEPH_COMMON_UTILS_H
