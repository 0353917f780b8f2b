#ifndef ZEPHCC_ZEPHCC_EXPORT_H
#define ZEPHCC_ZEPHCC_EXPORT_H

// Marks what libCastlane exports; everything else is hidden.
#define ZEPHCC_EXPORT __attribute__((visibility("default")))

#endif  // ZEPHCC_ZEPHCC_EXPORT_H
