#include "interface_test_support.h"

#include <map>
#include <thread>

#include "testsupport/child_process.h"
#include "testsupport/loopback_services.h"
#include "vidora/sc_utility.h"
#include "vidora/vidora_decoder_url.h"
#include "vidora/vidora_library.h"

namespace interface_test {
namespace {

const std::vector<std::string> kVideo = {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25"};
const std::vector<std::string> kTone = {"-f", "lavfi", "-i", "sine=frequency=440"};
const std::vector<std::string> kCodecs = {"-c:v", "libx264", "-preset", "ultrafast", "-g", "25",
                                          "-pix_fmt", "yuv420p", "-c:a", "aac"};

std::vector<std::string> FfmpegCommand(const std::string& name, const std::string& path) {
  std::vector<std::string> command{"ffmpeg", "-v", "error", "-y", "-nostdin"};
  auto add = [&](const std::vector<std::string>& part) {
    command.insert(command.end(), part.begin(), part.end());
  };
  if (name == "plain.mp4" || name == "long.mkv") {
    add(kVideo);
    add(kTone);
    add(kCodecs);
    add({"-t", name == "plain.mp4" ? "4" : "20", path});
  } else if (name == "unknown_duration.mkv") {  // a live Matroska file states no duration
    add(kVideo);
    add({"-t", "2", "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-live",
         "1", path});
  } else if (name == "rotated.mp4") {  // ffmpeg 5.1 writes the rotation only when copying
    add({"-i", MediaFile("plain.mp4"), "-c", "copy", "-metadata:s:v:0", "rotate=90", path});
  } else {
    return {};
  }
  return command;
}

std::mutex& LogMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<LogLine>& Lines() {
  static std::vector<LogLine> lines;
  return lines;
}

}  // namespace

std::string MediaFile(const std::string& name) {
  static zeph::testing::TemporaryFolder folder;
  static std::recursive_mutex mutex;
  static std::map<std::string, std::string> made;
  std::lock_guard lock(mutex);
  auto it = made.find(name);
  if (it != made.end()) return it->second;
  const std::string path = (folder.path() / name).string();
  const auto command = FfmpegCommand(name, path);
  const bool ok = !command.empty() &&
                  zeph::testing::runProgram(command, std::chrono::seconds(60)) == 0;
  return made[name] = ok ? path : "";
}

LogCollector::LogCollector() {
  {
    std::lock_guard lock(LogMutex());
    Lines().clear();
  }
  SetLogCallback(&LogCollector::OnLog);
}

LogCollector::~LogCollector() { SetLogCallback(nullptr); }

void LogCollector::OnLog(int32_t level, const char* text) {
  std::lock_guard lock(LogMutex());
  Lines().push_back({level, text ? text : ""});
}

bool LogCollector::Contains(int level, const std::string& text) const {
  std::lock_guard lock(LogMutex());
  for (const LogLine& line : Lines())
    if (line.level == level && line.text == text) return true;
  return false;
}

LibraryScope::LibraryScope() { LM_Initialize(1); }
LibraryScope::~LibraryScope() { LM_Terminate(); }

UrlDecoderProbe::UrlDecoderProbe() : decoder_(Decoder_Create()) {
  Decoder_SetPacketCallback(decoder_, &UrlDecoderProbe::OnPacket, this);
  Decoder_SetInterruptCallback(decoder_, &UrlDecoderProbe::OnInterrupt, this);
}

UrlDecoderProbe::~UrlDecoderProbe() { Decoder_Release(decoder_); }

int UrlDecoderProbe::Open(const std::string& url, const char* options) {
  openResult_ = -100;
  durationMs_ = -1;
  openCalls_ = 0;
  LM_DecoderUrlParams params{};
  params.url = url.c_str();
  params.options = options;
  params.softwareFrames = 1;
  params.openCallback = &UrlDecoderProbe::OnOpen;
  params.user = this;
  return Decoder_OpenUrl(decoder_, &params);
}

bool UrlDecoderProbe::WaitForOpen(std::chrono::milliseconds timeout) {
  return zeph::testing::waitUntil([this] { return openCalls_ > 0; }, timeout);
}

void UrlDecoderProbe::OnOpen(int result, const char* message, LM_DecoderOpenContext* context,
                             void* user) {
  auto* self = static_cast<UrlDecoderProbe*>(user);
  if (context == nullptr || message == nullptr) self->nullContextSeen_ = true;
  {
    std::lock_guard lock(self->mutex_);
    self->openMessage_ = message ? message : "";
  }
  self->durationMs_ = context ? context->durationMs : -1;
  self->openResult_ = result;
  ++self->openCalls_;
}

void UrlDecoderProbe::OnPacket(LM_Decoder*, int, struct AVPacket*, void* user) {
  ++static_cast<UrlDecoderProbe*>(user)->packets_;
}

void UrlDecoderProbe::OnInterrupt(LM_Decoder*, int, char*, void* user) {
  ++static_cast<UrlDecoderProbe*>(user)->interrupts_;
}

bool UrlDecoderProbe::GrabUntil(uint32_t stream, int wanted, int* frames,
                                std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + zeph::testing::allowed(timeout);
  while (std::chrono::steady_clock::now() < deadline) {
    LM_DecoderFrame* frame = nullptr;
    int64_t timestamp = 0;
    const int result = Decoder_TryGrabFrame(decoder_, stream, &frame, &timestamp);
    if (frame) {
      Decoder_FrameRelease(&frame);
      if (frames) ++*frames;
    }
    if (result == wanted) return true;
    if (result == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

}  // namespace interface_test

