#ifndef ZEPH_SERVICES_CAST_SCREEN_SERVICE_COMMON_IOS_DEVICE_RESOLUTION_TABLE_H
#define ZEPH_SERVICES_CAST_SCREEN_SERVICE_COMMON_IOS_DEVICE_RESOLUTION_TABLE_H

#include <QByteArray>
#include <QSize>
#include <QString>

// The screen size of Apple devices by product type ("iPhone13,2"), loaded once per process.
// No published copy is configured, so the copy built into the program's resources serves.
void loadIosDeviceResolutionTable();

// The same with a published table text tried first: a valid one (a JSON object whose "cpus"
// array is not empty) replaces the built-in table entirely. For the loader and its tests.
void loadIosDeviceResolutionTable(const QByteArray& published);

// The stored size; (-1, -1) for an unknown product type or an empty or unloaded table.
QSize iosDeviceResolutionForModel(const QString& model);

// Forgets the loaded table, so a test can load another.
void resetIosDeviceResolutionTableForTesting();

#endif  // ZEPH_SERVICES_CAST_SCREEN_SERVICE_COMMON_IOS_DEVICE_RESOLUTION_TABLE_H
