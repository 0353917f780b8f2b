#include "common/video_quality.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "main/global_texts.h"

namespace {

constexpr int kTableGrade = 3;

// Values are JSON strings holding decimal integers; anything else reads as 0.
int number(const QJsonObject& object, const char* key) {
  return object.value(QLatin1String(key)).toString().toInt();
}

QString text(const QJsonObject& object, const char* key) {
  return object.value(QLatin1String(key)).toString();
}

QJsonArray array(const QJsonObject& object, const char* key) {
  return object.value(QLatin1String(key)).toArray();
}

struct Found {
  int fps = 0;
  int bitRate = 0;
  int targetSize = 0;
};

void store(const Found& found, int* fps, int* bitRate, int* targetSize) {
  if (fps != nullptr) *fps = found.fps;
  if (bitRate != nullptr) *bitRate = found.bitRate;
  if (targetSize != nullptr) *targetSize = found.targetSize;
}

// The elements of one path through the table's levels.
struct Level {
  const QJsonObject& grade;
  const QJsonObject& connect;
  const QJsonObject& fpsGrade;
  const QJsonObject& quality;
};

// Visits, in order, every quality entry whose grade, connection kind, frame-rate grade and
// quality ids match; a level that runs out resumes the level above, so repeated ids are all
// tried. Stops when `onQuality` answers true.
template <typename OnQuality>
bool walkQualities(const QJsonArray& grades, int gradeId, int connectType, int fpsId, int qualityId,
                   OnQuality onQuality) {
  for (const QJsonValue& gradeValue : grades) {
    const QJsonObject grade = gradeValue.toObject();
    if (number(grade, "id") != gradeId) continue;
    for (const QJsonValue& connectValue : array(grade, "connectTypes")) {
      const QJsonObject connect = connectValue.toObject();
      if (number(connect, "id") != connectType) continue;
      for (const QJsonValue& fpsValue : array(connect, "fpsGrades")) {
        const QJsonObject fpsGrade = fpsValue.toObject();
        if (number(fpsGrade, "id") != fpsId) continue;
        for (const QJsonValue& qualityValue : array(fpsGrade, "videoSettings")) {
          const QJsonObject quality = qualityValue.toObject();
          if (number(quality, "id") != qualityId) continue;
          if (onQuality(Level{grade, connect, fpsGrade, quality})) return true;
        }
      }
    }
  }
  return false;
}

}  // namespace

bool QueryMediaData2(int type, int grade, int connectType, int fpsId, int qualityId, int* fps,
                     int* bitRate, int* targetSize) {
  return query_media_data2(g_ClientVideoSetting.get().toUtf8(), type, grade, connectType, fpsId,
                           qualityId, fps, bitRate, targetSize);
}

bool query_media_data2(const QByteArray& json, int type, int /*grade*/, int connectType, int fpsId,
                       int qualityId, int* fps, int* bitRate, int* targetSize) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError) return false;
  return walkQualities(
      array(document.object(), "grades"), kTableGrade, connectType, fpsId, qualityId,
      [&](const Level& level) {
        for (const QJsonValue& rowValue : array(level.quality, "typeSettings")) {
          const QJsonObject row = rowValue.toObject();
          if (row.value(QLatin1String("type")).toInt() != type) continue;
          store({number(level.fpsGrade, "fps"), number(row, "bitRate"), number(row, "targetSize")},
                fps, bitRate, targetSize);
          return true;
        }
        return false;
      });
}

bool query_media_data(const QByteArray& json, int platform, int grade, int connectType, int fpsId,
                      int qualityId, int* fps, int* bitRate, int* targetSize) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError) return false;
  for (const QJsonValue& configValue : array(document.object(), "videoConfigs")) {
    const QJsonObject config = configValue.toObject();
    if (config.value(QLatin1String("clientPlatform")).toInt() != platform) continue;
    const bool found = walkQualities(
        array(config, "grades"), grade, connectType, fpsId, qualityId, [&](const Level& level) {
          const Found values{number(level.fpsGrade, "fps"), number(level.quality, "bitRate"),
                             number(level.quality, "targetSize")};
          qDebug().noquote()
              << QStringLiteral("平台:%1 等级:%2 连接:%3 FPS:%4 =====id:%8 分辨率:%5 比特率:%6 大小:%7")
                     .arg(platform)
                     .arg(text(level.grade, "desc"))
                     .arg(text(level.connect, "desc"))
                     .arg(text(level.fpsGrade, "desc"))
                     .arg(values.targetSize)
                     .arg(values.bitRate)
                     .arg(values.fps)
                     .arg(qualityId);
          store(values, fps, bitRate, targetSize);
          return true;
        });
    if (found) return true;
  }
  return false;
}
