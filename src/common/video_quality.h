#ifndef ZEPH_COMMON_VIDEO_QUALITY_H
#define ZEPH_COMMON_VIDEO_QUALITY_H

#include <QByteArray>

// Encoder settings from the video quality table (JSON: grades > connectTypes > fpsGrades >
// videoSettings > typeSettings, each level an array searched in order). On a match the
// frame rate, bit rate and target size (lines, 0 = source size) are written and the answer
// is true; otherwise the outputs keep the caller's defaults.

// Looks up the current table (g_ClientVideoSetting). Every lookup uses grade "3"; the
// grade argument is not used.
bool QueryMediaData2(int type, int grade, int connectType, int fpsId, int qualityId, int* fps,
                     int* bitRate, int* targetSize);
// The same lookup over a given table text. Type 0 selects the row without "type".
bool query_media_data2(const QByteArray& json, int type, int grade, int connectType, int fpsId,
                       int qualityId, int* fps, int* bitRate, int* targetSize);
// The earlier layout: "videoConfigs" entries selected by "clientPlatform", each with its
// own "grades"; the quality entries carry "bitRate" and "targetSize" themselves.
bool query_media_data(const QByteArray& json, int platform, int grade, int connectType, int fpsId,
                      int qualityId, int* fps, int* bitRate, int* targetSize);

#endif  // ZEPH_COMMON_VIDEO_QUALITY_H
