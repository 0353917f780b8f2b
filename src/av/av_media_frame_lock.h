#ifndef ZEPH_AV_AV_MEDIA_FRAME_LOCK_H
#define ZEPH_AV_AV_MEDIA_FRAME_LOCK_H

#include "vidora/vidora_decoder.h"

// The lock and unlock the renderer takes on a media core frame before reading its planes:
// Decoder_FrameLock and Decoder_FrameUnlock unless replaced. The media core never reports a
// frame busy (-4), so tests put a lock that does in their place; null restores the default.
using AVMediaFrameLockFunction = int (*)(LM_DecoderFrame* frame);

void AVMediaSetFrameLockFunctions(AVMediaFrameLockFunction lock, AVMediaFrameLockFunction unlock);
int AVMediaLockFrame(LM_DecoderFrame* frame);
int AVMediaUnlockFrame(LM_DecoderFrame* frame);

#endif  // ZEPH_AV_AV_MEDIA_FRAME_LOCK_H
