#include "rtmp/fake_media_server.h"

namespace rtmp_test {
namespace {

FakeMediaServer* instance = new FakeMediaServer();

void Record(const std::string& call) {
  std::lock_guard<std::mutex> lock(instance->mutex);
  instance->calls.push_back(call);
}

}  // namespace

FakeMediaServer& FakeMediaServer::Instance() { return *instance; }

void FakeMediaServer::Reset() {
  std::lock_guard<std::mutex> lock(instance->mutex);
  instance->calls.clear();
  instance->initializeResult = 0;
  instance->startResult = 0;
  instance->port = 1935;
  instance->disableResult = 0;
  instance->holdStop = false;
  instance->stopEntered = false;
  instance->streamChanged = nullptr;
  instance->streamChangedUser = nullptr;
  instance->packet = nullptr;
  instance->packetUser = nullptr;
}

std::vector<std::string> FakeMediaServer::Calls() {
  std::lock_guard<std::mutex> lock(mutex);
  return calls;
}

zephcastlane::rtmp::RtmpMediaServerOps FakeMediaServer::Ops() {
  zephcastlane::rtmp::RtmpMediaServerOps ops;
  ops.available = true;
  ops.Initialize = [] {
    Record("Initialize");
    std::lock_guard<std::mutex> lock(instance->mutex);
    return instance->initializeResult;
  };
  ops.SetStreamChangedCallback = [](MediaServerStreamChangedCallback fn, void* user) {
    Record("SetStreamChangedCallback");
    std::lock_guard<std::mutex> lock(instance->mutex);
    instance->streamChanged = fn;
    instance->streamChangedUser = user;
  };
  ops.SetLogCallback = [](MediaServerLogCallback, void*) { Record("SetLogCallback"); };
  ops.SetPacketCallback = [](MediaServerPacketCallback fn, void* user) {
    Record(fn != nullptr ? "SetPacketCallback" : "SetPacketCallback(none)");
    std::lock_guard<std::mutex> lock(instance->mutex);
    instance->packet = fn;
    instance->packetUser = user;
  };
  ops.StartServer = [] {
    Record("StartServer");
    std::lock_guard<std::mutex> lock(instance->mutex);
    return instance->startResult;
  };
  ops.GetRtmpPort = [](int* port) {
    Record("GetRtmpPort");
    std::lock_guard<std::mutex> lock(instance->mutex);
    *port = instance->port;
    return instance->port > 0 ? 0 : -1;
  };
  ops.DisableStream = [](const char* key) {
    Record(std::string("DisableStream ") + key);
    std::lock_guard<std::mutex> lock(instance->mutex);
    return instance->disableResult;
  };
  ops.AllowStream = [](const char* key) {
    Record(std::string("AllowStream ") + key);
    return 0;
  };
  ops.StopServer = [] {
    Record("StopServer");
    std::unique_lock<std::mutex> lock(instance->mutex);
    instance->stopEntered = true;
    instance->stopChanged.notify_all();
    instance->stopChanged.wait(lock, [] { return !instance->holdStop; });
    return 0;
  };
  ops.Terminate = [](int timeout) {
    Record("Terminate " + std::to_string(timeout));
    return 0;
  };
  return ops;
}

void FakeMediaServer::WaitUntilStopEntered() {
  std::unique_lock<std::mutex> lock(mutex);
  stopChanged.wait(lock, [this] { return stopEntered; });
}

void FakeMediaServer::ReleaseStop() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    holdStop = false;
  }
  stopChanged.notify_all();
}

void FakeMediaServer::RaiseStream(bool online, const std::string& key) {
  MediaServerStreamChangedCallback fn;
  void* user;
  {
    std::lock_guard<std::mutex> lock(mutex);
    fn = streamChanged;
    user = streamChangedUser;
  }
  if (fn != nullptr) fn(online ? 1 : 0, key.c_str(), user);
}

void FakeMediaServer::RaisePacket(const std::string& key, uint64_t dts) {
  MediaServerPacketCallback fn;
  void* user;
  {
    std::lock_guard<std::mutex> lock(mutex);
    fn = packet;
    user = packetUser;
  }
  const uint8_t payload[4] = {0, 0, 0, 1};
  MediaServerPacket record{};
  record.stream_key = key.c_str();
  record.codec = MediaServerCodecH264;
  record.codec_name = "H264";
  record.data = payload;
  record.size = sizeof(payload);
  record.prefix_size = 4;
  record.dts = dts;
  record.pts = dts;
  if (fn != nullptr) fn(&record, user);
}

}  // namespace rtmp_test
