#ifndef ZEPH_MAIN_AAC_DECODER_CHECK_H
#define ZEPH_MAIN_AAC_DECODER_CHECK_H

// True when FFmpeg's AAC decoder can be created and opened; cast audio needs it.
bool aacDecoderAvailable();

#endif  // ZEPH_MAIN_AAC_DECODER_CHECK_H
