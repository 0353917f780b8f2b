#ifndef ZEPH_NETWORK_RECEIVER_ADTS_HEADER_H
#define ZEPH_NETWORK_RECEIVER_ADTS_HEADER_H

#include <QByteArray>

// An AAC-LC access unit behind a 7-byte ADTS header (MPEG-4, no CRC, one raw data block), so
// decoders that want ADTS framing can take it. A rate outside the standard table is written
// as index 0.
QByteArray combine_adts(const QByteArray& payload, int channels, int sampleRate);

#endif  // ZEPH_NETWORK_RECEIVER_ADTS_HEADER_H
