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
  const QJsonObject root = document.object();
  for (const QJsonValue& gradeValue : array(root, "grades")) {
    const QJsonObject gradeEntry = gradeValue.toObject();
    if (number(gradeEntry, "id") != kTableGrade) continue;
    for (const QJsonValue& connectValue : array(gradeEntry, "connectTypes")) {
      const QJsonObject connect = connectValue.toObject();
      if (number(connect, "id") != connectType) continue;
      for (const QJsonValue& fpsValue : array(connect, "fpsGrades")) {
        const QJsonObject fpsGrade = fpsValue.toObject();
        if (number(fpsGrade, "id") != fpsId) continue;
        for (const QJsonValue& qualityValue : array(fpsGrade, "videoSettings")) {
          const QJsonObject quality = qualityValue.toObject();
          if (number(quality, "id") != qualityId) continue;
          for (const QJsonValue& rowValue : array(quality, "typeSettings")) {
            const QJsonObject row = rowValue.toObject();
            if (row.value(QLatin1String("type")).toInt() != type) continue;
            store({number(fpsGrade, "fps"), number(row, "bitRate"), number(row, "targetSize")}, fps,
                  bitRate, targetSize);
            return true;
          }
        }
      }
    }
  }
  return false;
}

bool query_media_data(const QByteArray& json, int platform, int grade, int connectType, int fpsId,
                      int qualityId, int* fps, int* bitRate, int* targetSize) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError) return false;
  for (const QJsonValue& configValue : array(document.object(), "videoConfigs")) {
    const QJsonObject config = configValue.toObject();
    if (config.value(QLatin1String("clientPlatform")).toInt() != platform) continue;
    for (const QJsonValue& gradeValue : array(config, "grades")) {
      const QJsonObject gradeEntry = gradeValue.toObject();
      if (number(gradeEntry, "id") != grade) continue;
      for (const QJsonValue& connectValue : array(gradeEntry, "connectTypes")) {
        const QJsonObject connect = connectValue.toObject();
        if (number(connect, "id") != connectType) continue;
        for (const QJsonValue& fpsValue : array(connect, "fpsGrades")) {
          const QJsonObject fpsGrade = fpsValue.toObject();
          if (number(fpsGrade, "id") != fpsId) continue;
          for (const QJsonValue& qualityValue : array(fpsGrade, "videoSettings")) {
            const QJsonObject quality = qualityValue.toObject();
            if (number(quality, "id") != qualityId) continue;
            const Found found{number(fpsGrade, "fps"), number(quality, "bitRate"),
                              number(quality, "targetSize")};
            qDebug().noquote()
                << QStringLiteral("平台:%1 等级:%2 连接:%3 FPS:%4 =====id:%8 分辨率:%5 比特率:%6 大小:%7")
                       .arg(platform)
                       .arg(text(gradeEntry, "desc"))
                       .arg(text(connect, "desc"))
                       .arg(text(fpsGrade, "desc"))
                       .arg(found.targetSize)
                       .arg(found.bitRate)
                       .arg(found.fps)
                       .arg(qualityId);
            store(found, fps, bitRate, targetSize);
            return true;
          }
        }
      }
    }
  }
  return false;
}
