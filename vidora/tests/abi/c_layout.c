/* Every public header compiled as C11, as a host written in C compiles it; its record
   layout checks run here as well. The table below is what a C compiler makes of the records,
   compared with the C++ view in layout_test.cpp. */
#include "vidora/sc_sync.h"
#include "vidora/sc_thread.h"
#include "vidora/sc_utility.h"
#include "vidora/stream_capture_engine.h"
#include "vidora/vidora_audio.h"
#include "vidora/vidora_decoder.h"
#include "vidora/xmemory_texture.h"
#include "vidora/xrenderer.h"

#include "c_layout.h"

#define SIZE_ROW(record) {#record, sizeof(record)}
#define FIELD_ROW(record, field) {#record "." #field, offsetof(record, field)}

static const VidoraLayoutRow kRows[] = {
    SIZE_ROW(LM_DecoderStreamParams),
    SIZE_ROW(LM_DecoderUrlParams),
    SIZE_ROW(LM_DecoderFrameInfo),
    SIZE_ROW(LM_DecoderNativeFrameInfo),
    SIZE_ROW(LM_DecoderOpenContext),
    SIZE_ROW(LM_DecoderTimeoutInfo),
    SIZE_ROW(LM_DecoderErrorInfo),
    SIZE_ROW(LM_AudioParams),
    SIZE_ROW(ResamplerOutput),
    SIZE_ROW(TempoOutput),
    SIZE_ROW(SCLogRecord),
    SIZE_ROW(SCJob),
    SIZE_ROW(SCConfiguration),
    SIZE_ROW(SCFrame),
    SIZE_ROW(SCMediaInfo),
    SIZE_ROW(OpenCallbackContext),
    SIZE_ROW(SCOption),
    SIZE_ROW(XVertex),
    SIZE_ROW(Mesh),
    SIZE_ROW(XMemoryTexture),
    FIELD_ROW(LM_DecoderStreamParams, audioChannelLayout),
    FIELD_ROW(LM_DecoderStreamParams, gpuPriority),
    FIELD_ROW(LM_DecoderUrlParams, openCallback),
    FIELD_ROW(LM_DecoderUrlParams, gpuPriority),
    FIELD_ROW(LM_DecoderFrameInfo, timestamp),
    FIELD_ROW(LM_DecoderFrameInfo, data),
    FIELD_ROW(LM_DecoderFrameInfo, chromaLocation),
    FIELD_ROW(LM_DecoderNativeFrameInfo, handle),
    FIELD_ROW(LM_DecoderTimeoutInfo, stallCount),
    FIELD_ROW(LM_DecoderErrorInfo, text),
    FIELD_ROW(LM_AudioParams, sample_format),
    FIELD_ROW(TempoOutput, data),
    FIELD_ROW(SCLogRecord, level),
    FIELD_ROW(SCConfiguration, nativeDevice),
    FIELD_ROW(SCFrame, reserved),
    FIELD_ROW(SCFrame, hwDeviceContext),
    FIELD_ROW(SCMediaInfo, text),
    FIELD_ROW(Mesh, triangleCount),
    FIELD_ROW(XMemoryTexture, encoded),
    {0, 0},
};

const VidoraLayoutRow* vidora_c_layout_rows(void) { return kRows; }

int vidora_c_enum_size(void) { return (int)sizeof(enum RenderPixelFormat); }
