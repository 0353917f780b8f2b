#ifndef ZEPH_CONFIG_PRIVATE_SETTINGS_FILE_H
#define ZEPH_CONFIG_PRIVATE_SETTINGS_FILE_H

#include <QString>

// Settings files hold account tokens and stream keys, so each is readable by its owner
// only: this creates a missing file empty with mode 0600 and narrows an existing one.
// QSettings replaces the file atomically and keeps the mode of the file it replaces, so
// the mode survives every later write. Anything that is not a regular file (a directory
// in its place) is left for the write to fail on.
void makePrivateSettingsFile(const QString& path);

#endif  // ZEPH_CONFIG_PRIVATE_SETTINGS_FILE_H
