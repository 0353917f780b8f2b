#ifndef VIDORA_VIDORA_DECODER_URL_H
#define VIDORA_VIDORA_DECODER_URL_H

// URL mode of the decoder: the handle plays a URL or a file through a capture engine
// object of its own and hands out its frames like push mode does (video in stream 0,
// audio in stream 1, timestamps in milliseconds). Needs LM_Initialize.
//
// Decoder_OpenUrl answers 0 when the open has started, -1 for a missing handle, record or
// URL, -2 when the library is not initialised. The outcome arrives once through the open
// callback, on an engine thread: 0 and the media's duration, or an error code, a message
// and a duration of 0. Grabs answer 2 once a stream has ended; a seek makes frames flow
// again. Set the packet and interrupt callbacks before opening; a null callback stops them.

#include "vidora/vidora_decoder.h"
#include "vidora/vidora_export.h"

VIDORA_EXPORT int Decoder_OpenUrl(LM_Decoder* decoder, const LM_DecoderUrlParams* params);
VIDORA_EXPORT void Decoder_SetPacketCallback(LM_Decoder* decoder,
                                             LM_DecoderPacketCallback callback, void* user);
VIDORA_EXPORT void Decoder_SetInterruptCallback(LM_Decoder* decoder,
                                                LM_DecoderInterruptCallback callback, void* user);
VIDORA_EXPORT void Decoder_SeekFastMs(LM_Decoder* decoder, int ms);
VIDORA_EXPORT void Decoder_SeekMs(LM_Decoder* decoder, int ms);

#endif  // VIDORA_VIDORA_DECODER_URL_H
