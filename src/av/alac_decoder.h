#ifndef ZEPH_AV_ALAC_DECODER_H
#define ZEPH_AV_ALAC_DECODER_H

// Decoding of the Apple Lossless audio of AirPlay sessions, one frame at a time into
// interleaved signed 16-bit samples. FFmpeg's own ALAC decoder does the work.

struct alac_file;

// A decoder for `sampleSize`-bit samples of `channels` channels; null on failure. Only 16-bit
// output is produced.
alac_file* alac_create(int sampleSize, int channels);

// Configures the decoder with a 48-byte block: 24 bytes that are skipped, then the 24-byte ALAC
// specific configuration (frame length, version, bit depth, Rice parameters, channels, maximum
// run, maximum frame bytes, average bit rate, sample rate; big-endian). False when the block is
// refused.
bool alac_set_info(alac_file* file, const unsigned char* block);

// Decodes one frame of `inLength` bytes into `out`, which holds `outCapacity` bytes.
// `*outLength` becomes the bytes written on success and 0 on any failure; a frame whose
// samples would not fit `outCapacity` is dropped whole.
void alac_decode_frame(alac_file* file, const unsigned char* in, int inLength, void* out,
                       int outCapacity, int* outLength);

void alac_free(alac_file* file);

#endif  // ZEPH_AV_ALAC_DECODER_H
