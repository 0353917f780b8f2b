// The exported functions of the decoder's URL mode: argument checks, then the handle.

#include "base/export_guard.h"
#include "decoder/decoder_handle.h"
#include "vidora/vidora_decoder_url.h"

int Decoder_OpenUrl(LM_Decoder* decoder, const LM_DecoderUrlParams* params) {
  return vidora::base::GuardExport<int>(-2, [&]() -> int {
    if (decoder == nullptr || params == nullptr || params->url == nullptr) return -1;
    return decoder->openUrl(*params);
  });
}

void Decoder_SetPacketCallback(LM_Decoder* decoder, LM_DecoderPacketCallback callback,
                               void* user) {
  vidora::base::GuardExport([&] {
    if (decoder != nullptr) decoder->packet_callback.set(callback, user);
  });
}

void Decoder_SetInterruptCallback(LM_Decoder* decoder, LM_DecoderInterruptCallback callback,
                                  void* user) {
  vidora::base::GuardExport([&] {
    if (decoder != nullptr) decoder->interrupt_callback.set(callback, user);
  });
}

void Decoder_SeekFastMs(LM_Decoder* decoder, int ms) {
  vidora::base::GuardExport([&] {
    if (decoder != nullptr) decoder->seekFast(ms);
  });
}

void Decoder_SeekMs(LM_Decoder* decoder, int ms) {
  vidora::base::GuardExport([&] {
    if (decoder != nullptr) decoder->seekExact(ms);
  });
}
