#ifndef ZEPH_COMMON_ZIP_ARCHIVE_H
#define ZEPH_COMMON_ZIP_ARCHIVE_H

#include <QString>

#include <string>

// Zip archives of the upload tasks, over libzip. An empty password means none; a password
// protects the entry with AES-256. Two calls must not work on the same archive at once.

// Adds the file under its own file name to the archive (created when missing); 0 on
// success, -1 on any failure (the archive written by zip_close included). A name already
// in the archive fails.
int compressZip(const QString& sourcePath, const QString& archivePath, const QString& password);
// Adds the bytes as an entry called `entryName`; 0 or -1 as above.
int compressZip(const std::string& data, const QString& entryName, const QString& archivePath,
                const QString& password);

// Extracts every entry to `outputPath` (on entry the prefix, a folder path ending with a
// separator; on return the path of the last extracted file). 0, or a libzip error code.
// An archive with an absolute entry name or a ".." component is refused whole with
// ZIP_ER_INCONS and nothing is written, so no entry can land outside the prefix.
int unCompressZip(const QString& archivePath, QString& outputPath, const QString& password);

// True when an entry cannot be opened because the password is missing or wrong.
bool zipHasPwd(const QString& archivePath, const QString& password);

#endif  // ZEPH_COMMON_ZIP_ARCHIVE_H
