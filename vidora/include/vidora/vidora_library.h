#ifndef VIDORA_VIDORA_LIBRARY_H
#define VIDORA_VIDORA_LIBRARY_H

// Entry and exit of libVidora_2. Call LM_Initialize once at start-up, after the host's own
// logging is ready, and LM_Terminate after every decoder, PCM player and resampler has been
// released. Push-mode decoders, PCM players and resamplers work without LM_Initialize;
// URL-mode decoders and the stream capture functions need it. The library can be
// initialised again after LM_Terminate.

#include "vidora/vidora_export.h"

// The argument is accepted and has no effect on this platform.
VIDORA_EXPORT void LM_Initialize(int reserved);
VIDORA_EXPORT void LM_Terminate(void);

#endif  // VIDORA_VIDORA_LIBRARY_H
