#ifndef ZEPH_AV_AAC_ELD_DECODER_H
#define ZEPH_AV_AAC_ELD_DECODER_H

// Decoding of the AAC audio of AirPlay sessions (AAC-LC and AAC-ELD alike: the
// AudioSpecificConfig decides), one raw access unit at a time into interleaved signed 16-bit
// stereo. FFmpeg's own AAC decoder does the work.

struct aac_eld_file;

// 0 when the AAC decoder is available.
long fdkaac_init();

// A decoder for one stream: `conf` and `confLength` are tables of one AudioSpecificConfig and
// its length; `frameSize` is the samples per channel of one frame. Null on failure.
aac_eld_file* create_aac(unsigned char** conf, const unsigned int* confLength, int frameSize);

// Decodes one access unit into `out`, which must hold frameSize x 4 bytes; `*outLength`
// becomes that size on success and 0 on any failure. A frame that would not fit is dropped.
void aac_eld_decode_frame(aac_eld_file* file, const unsigned char* data, int length, void* out,
                          int* outLength);

void destroy_aac(aac_eld_file* file);

void aac_eld_set_info(aac_eld_file* file, char* info);

#endif  // ZEPH_AV_AAC_ELD_DECODER_H
