// LM_Initialize and LM_Terminate: the library's start and stop are the capture engine's.

#include "vidora/stream_capture.h"
#include "vidora/vidora_library.h"

void LM_Initialize(int) { InitializeDozeduRuruduzEdi(); }

void LM_Terminate(void) { TerminateDozeduRuruduzEdi(); }
