#include "common/zip_archive.h"

#include <zip.h>

#include <QByteArray>
#include <QDebug>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kCopyPieceBytes = 1024;

// Adds `data` (which must outlive the archive's close) and writes the archive.
int addToArchive(const std::string& data, const QString& entryName, const QString& archivePath,
                 const QString& password) {
  int error = 0;
  zip_t* archive = zip_open(archivePath.toUtf8().constData(), ZIP_CREATE, &error);
  if (archive == nullptr) return -1;
  zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
  if (source == nullptr) {
    zip_discard(archive);
    return -1;
  }
  const zip_int64_t index =
      zip_file_add(archive, entryName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    qDebug().nospace() << "zip_add " << index;
    zip_source_free(source);
    zip_discard(archive);
    return -1;
  }
  if (!password.isEmpty()) {
    const int result = zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index),
                                               ZIP_EM_AES_256, password.toUtf8().constData());
    qDebug().nospace() << "zip_file_set_encryption " << result;
    if (result != 0) {
      zip_discard(archive);
      return -1;
    }
  }
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    return -1;
  }
  return 0;
}

bool isUnsafeName(std::string_view name) {
  if (!name.empty() && name.front() == '/') return true;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    if (name.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

zip_t* openForReading(const QString& archivePath, const QString& password, int* error) {
  zip_t* archive = zip_open(archivePath.toUtf8().constData(), ZIP_RDONLY, error);
  if (archive != nullptr && !password.isEmpty()) {
    zip_set_default_password(archive, password.toUtf8().constData());
  }
  return archive;
}

}  // namespace

int compressZip(const QString& sourcePath, const QString& archivePath, const QString& password) {
  const QByteArray localPath = sourcePath.toUtf8();
  std::ifstream source(localPath.constData(), std::ios::binary);
  if (!source) return -1;
  std::string data;
  try {
    data.assign(std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>());
  } catch (const std::bad_alloc&) {
    std::printf("No enough memory!\n");
    return -1;
  }
  if (source.bad()) return -1;
  const std::string_view path(localPath.constData(), static_cast<std::size_t>(localPath.size()));
  const std::size_t slash = path.find_last_of('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return addToArchive(data, QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())),
                      archivePath, password);
}

int compressZip(const std::string& data, const QString& entryName, const QString& archivePath,
                const QString& password) {
  return addToArchive(data, entryName, archivePath, password);
}

int unCompressZip(const QString& archivePath, QString& outputPath, const QString& password) {
  int error = 0;
  zip_t* archive = openForReading(archivePath, password, &error);
  if (archive == nullptr) return error;

  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(index), 0);
    if (name == nullptr || isUnsafeName(name)) {
      zip_discard(archive);
      return ZIP_ER_INCONS;
    }
  }

  const QString prefix = outputPath;
  int result = 0;
  std::vector<char> piece(kCopyPieceBytes);
  for (zip_int64_t index = 0; index < count; ++index) {
    const auto entryIndex = static_cast<zip_uint64_t>(index);
    zip_file_t* entry = zip_fopen_index(archive, entryIndex, 0);
    if (entry == nullptr) {
      std::printf("fopen index failed\n");
      result = zip_error_code_zip(zip_get_error(archive));
      continue;
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_stat_index(archive, entryIndex, 0, &stat);
    outputPath = prefix + QString::fromUtf8(stat.name);
    const QByteArray localPath = outputPath.toUtf8();
    std::remove(localPath.constData());
    std::ofstream output(localPath.constData(), std::ios::binary | std::ios::trunc);
    if (!output) {
      std::printf("create local file failed\n");
      zip_fclose(entry);
      continue;
    }
    zip_uint64_t written = 0;
    while (written < stat.size) {
      const zip_int64_t read = zip_fread(entry, piece.data(), piece.size());
      if (read <= 0) {
        std::printf("read file failed\n");
        break;
      }
      output.write(piece.data(), read);
      written += static_cast<zip_uint64_t>(read);
    }
    zip_fclose(entry);
  }
  zip_discard(archive);  // opened read-only: nothing to write back
  return result;
}

bool zipHasPwd(const QString& archivePath, const QString& password) {
  int error = 0;
  zip_t* archive = openForReading(archivePath, password, &error);
  if (archive == nullptr) return false;
  int code = 0;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    zip_file_t* entry = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
    if (entry == nullptr) {
      std::printf("fopen index failed\n");
      code = zip_error_code_zip(zip_get_error(archive));
      break;
    }
    zip_fclose(entry);
  }
  zip_discard(archive);
  return code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD;
}
