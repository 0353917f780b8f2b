#include "capture_test_support.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "capture/CaptureEngine.h"
#include "testsupport/child_process.h"
#include "testsupport/loopback_services.h"

namespace capture_test {

std::string MediaFileLocked(const std::string& name);

namespace {

zeph::testing::TemporaryFolder& Folder() {
  static zeph::testing::TemporaryFolder folder;
  return folder;
}

const std::vector<std::string> kTestSource = {"-f", "lavfi", "-i",
                                              "testsrc=size=320x240:rate=25:duration=4"};
const std::vector<std::string> kTone440 = {"-f", "lavfi", "-i", "sine=frequency=440:duration=4"};
const std::vector<std::string> kTone880 = {"-f", "lavfi", "-i", "sine=frequency=880:duration=4"};
const std::vector<std::string> kH264 = {"-c:v", "libx264", "-preset", "ultrafast", "-g", "25",
                                        "-pix_fmt", "yuv420p"};
const std::vector<std::string> kAac = {"-c:a", "aac"};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all{"ffmpeg", "-v", "error", "-y", "-nostdin"};
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<std::string> CommandFor(const std::string& name, const std::string& path) {
  const std::string dir = Folder().path().string();
  if (name == "plain.mp4") return Join({kTestSource, kTone440, kH264, kAac, {path}});
  if (name == "rotated.mp4")  // ffmpeg 5.1 writes the rotation only when copying
    return Join({{"-i", MediaFileLocked("plain.mp4"), "-c", "copy", "-metadata:s:v:0", "rotate=90",
                  path}});
  if (name == "two_audio.mkv")  // two matching tracks and a third at another rate
    return Join({kTestSource, kTone440, kTone880,
                 {"-f", "lavfi", "-i", "sine=frequency=660:sample_rate=48000:duration=4"},
                 {"-map", "0", "-map", "1", "-map", "2", "-map", "3"}, kH264, kAac, {path}});
  if (name == "offset.ts")
    return Join({kTestSource, kTone440, kH264, kAac, {"-output_ts_offset", "10", path}});
  if (name == "clip.flv") return Join({kTestSource, kTone440, kH264, kAac, {path}});
  if (name == "tiny.mp4")  // two pictures, with reordering delay in the decoder
    return Join({{"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25", "-f", "lavfi", "-i",
                  "sine=duration=1", "-frames:v", "2", "-c:v", "libx264", "-preset", "medium",
                  "-pix_fmt", "yuv420p", "-c:a", "aac", path}});
  if (name == "clip.swf")
    return Join({{"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=1", "-c:v", "flv1",
                  "-f", "swf", path}});
  if (name == "long.mkv")
    return Join({{"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=20"},
                 {"-f", "lavfi", "-i", "sine=frequency=440:duration=20"}, kH264, kAac, {path}});
  if (name == "hls/index.m3u8") {
    std::filesystem::create_directories(dir + "/hls");
    return Join({kTestSource, kTone440, kH264, kAac,
                 {"-f", "hls", "-hls_time", "1", "-hls_list_size", "0", "-hls_segment_filename",
                  dir + "/hls/seg%d.ts", path}});
  }
  if (name == "still.png" || name == "still.jpg")
    return Join({{"-f", "lavfi", "-i", "testsrc=size=160x120", "-frames:v", "1", path}});
  if (name == "ten_bit.mkv")
    return Join({{"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=2", "-c:v", "ffv1",
                  "-pix_fmt", "yuv420p10le", path}});
  if (name == "clip.h264")
    return Join({{"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=2"}, kH264,
                 {"-bsf:v", "h264_mp4toannexb", "-f", "h264", path}});
  return {};
}

}  // namespace

std::string MediaFile(const std::string& name) {
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  return MediaFileLocked(name);
}

std::string MediaFileLocked(const std::string& name) {
  static std::map<std::string, std::string> made;
  auto it = made.find(name);
  if (it != made.end()) return it->second;
  const std::string path = (Folder().path() / name).string();
  const auto command = CommandFor(name, path);
  const bool ok = !command.empty() &&
                  zeph::testing::runProgram(command, std::chrono::seconds(60)) == 0 &&
                  std::filesystem::exists(path);
  made[name] = ok ? path : "";
  return made[name];
}

LoopbackHttpServer::LoopbackHttpServer(std::filesystem::path root) : root_(std::move(root)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listener_ < 0) return;
  int yes = 1;
  ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(listener_);
    listener_ = -1;
    return;
  }
  port_ = ntohs(address.sin_port);
  acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stop_ = true;
  if (acceptThread_.joinable()) acceptThread_.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard lock(mutex_);
    connections.swap(connections_);
  }
  for (auto& thread : connections) thread.join();
  if (listener_ >= 0) ::close(listener_);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::AcceptLoop() {
  while (!stop_) {
    pollfd poller{listener_, POLLIN, 0};
    if (::poll(&poller, 1, 20) <= 0) continue;
    int connection = ::accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    std::lock_guard lock(mutex_);
    connections_.emplace_back([this, connection] { Serve(connection); });
  }
}

void LoopbackHttpServer::Serve(int connection) {
  std::string pending;
  char buffer[4096];
  while (!stop_) {
    size_t end = pending.find("\r\n\r\n");
    if (end == std::string::npos) {
      pollfd poller{connection, POLLIN, 0};
      if (::poll(&poller, 1, 20) <= 0) continue;
      ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      pending.append(buffer, static_cast<size_t>(got));
      continue;
    }
    std::istringstream request(pending.substr(0, end));
    pending.erase(0, end + 4);
    std::string method, path;
    request >> method >> path;
    std::ifstream file(root_ / path.substr(1), std::ios::binary);
    std::string body((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    bool truncated = false;
    {
      std::lock_guard lock(mutex_);
      truncated = std::find(truncated_.begin(), truncated_.end(), path) != truncated_.end();
    }
    std::string header;
    if (!file) {
      header = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
      body.clear();
    } else {
      const size_t announced = truncated ? body.size() + 1000000 : body.size();
      header = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
               std::to_string(announced) + "\r\n\r\n";
    }
    std::string reply = header + (method == "HEAD" ? std::string() : body);
    size_t sent = 0;
    while (sent < reply.size() && !stop_) {
      ssize_t n = ::send(connection, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
    if (truncated) break;
  }
  ::close(connection);
}

CaptureHarness::CaptureHarness() {
  vidora::capture::CaptureEngineStart();
  core_ = std::make_unique<vidora::capture::StreamCaptureCore>();
}

CaptureHarness::~CaptureHarness() { core_.reset(); }

void CaptureHarness::OnOpen(int code, const char* message, OpenCallbackContext* context,
                            void* user) {
  auto* result = static_cast<OpenResult*>(user);
  result->code = code;
  result->message = message ? message : "";
  result->hasContext = context != nullptr;
  if (context) {
    result->context = *context;
    result->hasVideo = context->video != nullptr;
    result->hasAudio = context->audio != nullptr;
    if (context->video) result->video = *context->video;
    if (context->audio) result->audio = *context->audio;
  }
}

int CaptureHarness::Open(const std::string& url, const SCConfiguration* configuration) {
  SCConfiguration defaults;
  ResetConfiguration(&defaults);
  result_ = OpenResult{};
  return core_->Open(url.c_str(), configuration ? configuration : &defaults, &OnOpen, &result_);
}

bool CaptureHarness::GrabUntil(int mediaType, const std::function<bool(const SCFrame&)>& accept,
                               std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + zeph::testing::allowed(timeout);
  while (std::chrono::steady_clock::now() < deadline) {
    SCFrame* frame = nullptr;
    if (core_->TryGrabFrame(mediaType, &frame) == 1) {
      const bool done = accept(*frame);
      core_->FrameMoveToLast(mediaType);
      if (done) return true;
      continue;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

}  // namespace capture_test

namespace capture_test {
namespace {

// Stops the engine after the last test so that no pool thread outlives the program.
class EngineEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    vidora::capture::CaptureEngineStop();
    SCThread_Terminate();
  }
};

const auto* const kEngineEnvironment = ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

}  // namespace
}  // namespace capture_test

