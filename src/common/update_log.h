#ifndef ZEPH_COMMON_UPDATE_LOG_H
#define ZEPH_COMMON_UPDATE_LOG_H

#include <QString>

// Leaves the updater its record in the group "Updater" of "<application folder>/config.ini":
// the version of the update configuration `updateConfigXml`, the time, the flags and the
// change text of that version. An empty text does nothing.
void writeUpdateLog(const QString& updateConfigXml);
// The same with the record in "<folder>/config.ini".
void writeUpdateLog(const QString& updateConfigXml, const QString& folder);

#endif  // ZEPH_COMMON_UPDATE_LOG_H
