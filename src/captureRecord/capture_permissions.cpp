#include "captureRecord/capture_permissions.h"

namespace {
constexpr int kGranted = 1;
}  // namespace

int HasMicrophonePermission() { return kGranted; }
int RequestMicrophonePermission() { return kGranted; }
int HasScreenCapturePermission() { return kGranted; }
int RequestScreenCapturePermission() { return kGranted; }
