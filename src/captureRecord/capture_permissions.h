#ifndef ZEPH_CAPTURERECORD_CAPTURE_PERMISSIONS_H
#define ZEPH_CAPTURERECORD_CAPTURE_PERMISSIONS_H

// Microphone and screen-capture permissions of the capture library. The Has* calls answer
// 1 when granted, a negative value when the permission must still be requested; the Request*
// calls ask for it and answer the same way. Linux asks no such permission: all are granted.
int HasMicrophonePermission();
int RequestMicrophonePermission();
int HasScreenCapturePermission();
int RequestScreenCapturePermission();

#endif  // ZEPH_CAPTURERECORD_CAPTURE_PERMISSIONS_H
