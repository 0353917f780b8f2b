#ifndef CASTLANE_TESTS_RTMP_FAKE_MEDIA_SERVER_H
#define CASTLANE_TESTS_RTMP_FAKE_MEDIA_SERVER_H

// An in-process stand-in for the MediaServer_ functions: records the calls, answers with
// configurable results, and lets a test raise the stream-changed and packet callbacks.

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "rtmp/rtmp_media_server_ops.h"

namespace rtmp_test {

struct FakeMediaServer {
  std::mutex mutex;
  std::vector<std::string> calls;
  int initializeResult = 0;
  int startResult = 0;
  int port = 1935;
  int disableResult = 0;
  // While set, StopServer waits until ReleaseStop (to hold a host in its stopping state).
  bool holdStop = false;
  bool stopEntered = false;
  std::condition_variable stopChanged;
  MediaServerStreamChangedCallback streamChanged = nullptr;
  void* streamChangedUser = nullptr;
  MediaServerPacketCallback packet = nullptr;
  void* packetUser = nullptr;

  static FakeMediaServer& Instance();
  // A fresh fake (results back to success, calls forgotten).
  static void Reset();
  static zephcastlane::rtmp::RtmpMediaServerOps Ops();

  std::vector<std::string> Calls();
  void WaitUntilStopEntered();
  void ReleaseStop();
  void RaiseStream(bool online, const std::string& key);
  void RaisePacket(const std::string& key, uint64_t dts);
};

}  // namespace rtmp_test

#endif  // CASTLANE_TESTS_RTMP_FAKE_MEDIA_SERVER_H
