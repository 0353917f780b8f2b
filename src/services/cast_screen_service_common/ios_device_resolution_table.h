#ifndef ZEPH_SERVICES_CAST_SCREEN_SERVICE_COMMON_IOS_DEVICE_RESOLUTION_TABLE_H
#define ZEPH_SERVICES_CAST_SCREEN_SERVICE_COMMON_IOS_DEVICE_RESOLUTION_TABLE_H

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QUrl>

// The screen size of Apple devices by product type ("iPhone13,2"), loaded once per process:
// the copy published on the product's web service when its address is set and answers, else
// the copy built into the program's resources. Blocks its caller while the copy downloads.
void loadIosDeviceResolutionTable();

// The same from `address`; an empty address goes straight to the built-in copy.
void loadIosDeviceResolutionTableFrom(const QUrl& address);

// The published table's address; empty while the deployment names no real web-service host
// (its shipped hosts lie under the reserved ".invalid" domain, which never resolves).
QUrl publishedIosDeviceTableAddress();

// The same with a published table text tried first: a valid one (a JSON object whose "cpus"
// array is not empty) replaces the built-in table entirely. For the loader and its tests.
void loadIosDeviceResolutionTable(const QByteArray& published);

// The stored size; (-1, -1) for an unknown product type or an empty or unloaded table.
QSize iosDeviceResolutionForModel(const QString& model);

// Forgets the loaded table, so a test can load another.
void resetIosDeviceResolutionTableForTesting();

#endif  // ZEPH_SERVICES_CAST_SCREEN_SERVICE_COMMON_IOS_DEVICE_RESOLUTION_TABLE_H
