#ifndef ZEPH_MAIN_GLOBAL_TEXTS_H
#define ZEPH_MAIN_GLOBAL_TEXTS_H

#include "main/shared_text.h"

// Process-wide tables that start-up fills from the built-in resources and the public
// configuration from the web services replaces when it brings a non-empty value.

// The video quality table (JSON).
extern SharedText g_ClientVideoSetting;
// The Android USB filter (JSON object with the array "Description").
extern SharedText g_AndroidUsbDeviceFilterSetting;
// The download list (XML).
extern SharedText g_DynamicDownloadFilesSettings;
// This machine's connection code; empty until the messaging controller stores the code of
// this machine's device record. Set it through setNativeDeviceConnectionCode
// (common/breakpad_handler.h), which also prepares the crash report arguments again.
extern SharedText g_nativeDeviceConnectionCode;
// This computer's current cast code as the receive page last received it (also a failed
// request's code text). The send page refuses it as a target code.
extern SharedText g_screenCastCode;

// Fills the three texts from the built-in resources.
void loadGlobalTextsFromResources();

#endif  // ZEPH_MAIN_GLOBAL_TEXTS_H
