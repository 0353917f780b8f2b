#include "mgr/connection_detail_record.h"

Json::Value connectionDetailRecord(const castlane_sdk_ios_wired::IosWiredDetailUploadFields& fields) {
  Json::Value connectInfo(Json::objectValue);
  connectInfo["connectionCode"] = fields.connectionCode.toStdString();
  connectInfo["controlType"] = fields.controlType;
  connectInfo["netConnectionType"] = fields.netConnectionType;
  connectInfo["castScreenMode"] = fields.castScreenMode;
  connectInfo["castScreenOrientation"] = fields.castScreenOrientation;
  connectInfo["connectSessionID"] = fields.connectSessionID.toStdString();
  connectInfo["connectState"] = fields.connectState;
  connectInfo["castClarityLevel"] = fields.castClarityLevel;
  connectInfo["castFpsLevel"] = fields.castFpsLevel;
  Json::Value targetDevice(Json::objectValue);
  targetDevice["deviceName"] = fields.deviceName.toStdString();
  targetDevice["deviceId"] = fields.deviceId.toStdString();

  Json::Value record(Json::objectValue);
  record["connectInfo"] = connectInfo;
  record["userID"] = fields.userId.toStdString();
  record["startTime"] = Json::Int64{fields.startTime};
  record["currentTime"] = Json::Int64{fields.currentTime};
  record["targetDevice"] = targetDevice;
  record["resultCode"] = fields.resultCode;
  record["resultMsg"] = fields.resultMsg.toStdString();
  return record;
}
