#include "av/av_media_frame_lock.h"

#include <atomic>

namespace {

std::atomic<AVMediaFrameLockFunction> g_lock{nullptr};
std::atomic<AVMediaFrameLockFunction> g_unlock{nullptr};

}  // namespace

void AVMediaSetFrameLockFunctions(AVMediaFrameLockFunction lock, AVMediaFrameLockFunction unlock) {
  g_lock.store(lock);
  g_unlock.store(unlock);
}

int AVMediaLockFrame(LM_DecoderFrame* frame) {
  const AVMediaFrameLockFunction lock = g_lock.load();
  return lock != nullptr ? lock(frame) : Decoder_FrameLock(frame);
}

int AVMediaUnlockFrame(LM_DecoderFrame* frame) {
  const AVMediaFrameLockFunction unlock = g_unlock.load();
  return unlock != nullptr ? unlock(frame) : Decoder_FrameUnlock(frame);
}
