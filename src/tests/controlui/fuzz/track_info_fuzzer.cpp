// libFuzzer target: any bytes as a track information block of an audio-only cast.
#include <cstddef>
#include <cstdint>

#include "controlUI/track_info_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QByteArray block(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  (void)controlui::parseTrackInfo(block);
  // The same bytes behind a header that matches them, so the walk itself is reached.
  QByteArray framed("mlit");
  const auto length = static_cast<std::uint32_t>(size);
  framed.append(static_cast<char>(length >> 24)).append(static_cast<char>(length >> 16));
  framed.append(static_cast<char>(length >> 8)).append(static_cast<char>(length));
  framed.append(block);
  (void)controlui::parseTrackInfo(framed);
  return 0;
}
