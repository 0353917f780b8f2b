#include "controlUI/track_info_parser.h"

#include <QtEndian>

#include <cstdint>

#include "common/utils.h"

namespace controlui {
namespace {

constexpr qsizetype kHeaderSize = 8;

std::int32_t readInt32(const QByteArray &block, qsizetype offset) {
  return qFromBigEndian<std::int32_t>(block.constData() + offset);
}

// The key of a known tag, or an empty text.
QString keyOf(const QByteArray &tag) {
  if (tag == "minm") return QStringLiteral("lyric");
  if (tag == "asar") return QStringLiteral("artist");
  if (tag == "astm") return QStringLiteral("duration");
  if (tag == "asal") return QStringLiteral("title");
  return {};
}

}  // namespace

std::optional<QList<QPair<QString, QString>>> parseTrackInfo(const QByteArray &block) {
  if (block.size() < kHeaderSize || !block.startsWith("mlit")) return std::nullopt;
  const std::int64_t contentLength = readInt32(block, 4);
  if (contentLength + kHeaderSize != block.size()) return std::nullopt;

  QList<QPair<QString, QString>> items;
  qsizetype offset = kHeaderSize;
  while (contentLength >= 1 && offset < block.size()) {
    if (block.size() - offset < kHeaderSize) break;
    const QByteArray tag = block.mid(offset, 4);
    const std::int32_t length = readInt32(block, offset + 4);
    if (length < 0 || length > block.size() - offset - kHeaderSize) break;
    const QByteArray value = block.mid(offset + kHeaderSize, length);
    const QString key = keyOf(tag);
    if (key == QStringLiteral("duration")) {
      if (length < 4) break;
      const auto milliseconds = static_cast<std::uint32_t>(readInt32(value, 0));
      items.append({key, Utils::formatTimestamp(milliseconds)});
    } else if (!key.isEmpty()) {
      const QString text = QString::fromUtf8(value);
      if (!text.isEmpty()) items.append({key, text});
    }
    offset += kHeaderSize + length;
  }
  return items;
}

}  // namespace controlui
