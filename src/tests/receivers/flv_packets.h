#ifndef ZEPH_TESTS_RECEIVERS_FLV_PACKETS_H
#define ZEPH_TESTS_RECEIVERS_FLV_PACKETS_H

#include <QByteArray>

#include <vector>

#include "sdkAdapter/rtmp/castlane_sdk_rtmp_types.h"

namespace receiver_test {

// The media packets an RTMP ingest delivers for an FLV file of H.264 and AAC: Annex B access
// units with 4-byte start codes (the decoder configuration as a configuration frame, key
// frames flagged) and AAC frames with an ADTS header. Empty when the file is not such an FLV.
std::vector<castlane_sdk_rtmp::RtmpMediaPacket> rtmpPacketsOfFlv(const QByteArray& flv,
                                                                  const QString& sessionId,
                                                                  quint64 generation);

}  // namespace receiver_test

#endif  // ZEPH_TESTS_RECEIVERS_FLV_PACKETS_H
