#ifndef VIDORA_VIDORA_EXPORT_H
#define VIDORA_VIDORA_EXPORT_H

// Marks what libVidora_2 exports; everything else is hidden.
#ifdef __cplusplus
#define VIDORA_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define VIDORA_EXPORT __attribute__((visibility("default")))
#endif

#endif  // VIDORA_VIDORA_EXPORT_H
