#include "airplay/runtime/core_callback_scope.h"

namespace zephcastlane::ios_airplay {
namespace {

thread_local int core_callback_depth = 0;

}  // namespace

CoreCallbackScope::CoreCallbackScope() { ++core_callback_depth; }

CoreCallbackScope::~CoreCallbackScope() { --core_callback_depth; }

bool CoreCallbackScope::IsActive() { return core_callback_depth > 0; }

}  // namespace zephcastlane::ios_airplay
