// A media app casting to this computer: a GUPnP control point in a private network namespace
// finds the renderer, sets the URI of a clip served over HTTP, plays, pauses, seeks, sets the
// volume and stops. The test host drives the library through its C interface only: it admits
// the media, starts the session, plays the URI with libavformat and feeds the player's state
// back, and sees the session end through the stop grace and the cleanup.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <deque>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/test_host.h"
#include "probe_player.h"
#include "testsupport/child_process.h"
#include "testsupport/loopback_services.h"
#include "testsupport/network_namespace.h"
#include "zephcc/zephcc.h"

namespace zephcc::testing {
namespace {

using namespace std::chrono_literals;
using zeph::testing::NetworkNamespace;

std::unique_ptr<NetworkNamespace> g_namespace;
std::string g_namespace_why;

constexpr const char* kServiceName = "Zeph DLNA end to end";
constexpr std::uint16_t kMediaPort = 8765;

// One DLNA event as the host saw it (texts copied during the call).
struct HostEvent {
  std::uint32_t type = 0;
  std::uint32_t kind = 0;
  std::uint32_t state = 0;
  std::uint32_t reason = 0;
  std::uint32_t command = 0;
  std::int32_t gate = 0;
  std::uint64_t generation = 0;
  std::int64_t value = 0;
  std::string session;
  std::string text1;
  std::string text2;
};

// Runs the host's reactions on a thread of its own, as a real host would, so the library's
// callback only hands work over.
class HostWorker {
 public:
  HostWorker() : thread_([this] { Run(); }) {}
  ~HostWorker() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      exiting_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  void Post(std::function<void()> task) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    wake_.notify_all();
  }

 private:
  void Run() {
    for (;;) {
      std::function<void()> task;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return exiting_ || !tasks_.empty(); });
        if (tasks_.empty()) return;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool exiting_ = false;
  std::thread thread_;
};

class DlnaHost {
 public:
  explicit DlnaHost(zephcc_service_t* service) : service_(service) {}

  void OnEvent(const zephcc_event_t& event) {
    if (event.route != ZEPHCC_ROUTE_DLNA) return;
    HostEvent copy;
    copy.type = event.type;
    copy.kind = event.dlna.kind;
    copy.state = event.state;
    copy.reason = event.dlna.reason;
    copy.command = event.dlna.player_command;
    copy.gate = event.dlna.gate;
    copy.generation = event.dlna.generation;
    copy.value = event.dlna.value;
    copy.session = Text(event.session_key);
    copy.text1 = Text(event.dlna.text1);
    copy.text2 = Text(event.dlna.text2);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      events_.push_back(copy);
    }
    if (event.type == ZEPHCC_EVENT_PROVIDER_REQUEST) {
      const std::uint64_t id = event.request_id;
      worker_.Post([this, id] { Admit(id); });
    } else if (copy.kind == 10 && copy.state == 2) {
      worker_.Post([this, session = copy.session] {
        Note("start_session", zephcc_service_dlna_start_session(service_, session.c_str()));
      });
    } else if (copy.kind == 8) {
      worker_.Post([this, copy] { Command(copy); });
    }
  }

  std::vector<HostEvent> Events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
  }
  std::vector<std::pair<std::string, zephcc_result_e>> Results() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return results_;
  }

 private:
  void Note(const std::string& what, zephcc_result_e result) {
    std::lock_guard<std::mutex> lock(mutex_);
    results_.emplace_back(what, result);
  }

  void Admit(std::uint64_t id) {
    zephcc_provider_result_t answer{};
    answer.size = sizeof(answer);
    answer.request_kind = ZEPHCC_PROVIDER_REQUEST_DLNA_ADMISSION;
    answer.request_id = id;
    answer.result = ZEPHCC_RESULT_OK;
    Note("admit", zephcc_service_submit_provider_result(service_, &answer));
  }

  void Feedback(const HostEvent& from, std::uint32_t kind, std::int32_t playerState,
                const char* what) {
    zephcc_dlna_player_feedback_t feedback{};
    feedback.size = sizeof(feedback);
    feedback.session_id = from.session.c_str();
    feedback.generation = generation_;
    feedback.kind = kind;
    feedback.uri = uri_.c_str();
    feedback.duration_ms = player_.DurationMs();
    feedback.position_ms = position_;
    feedback.player_state = playerState;
    Note(what, zephcc_service_dlna_submit_player_feedback(service_, &feedback));
  }

  void Command(const HostEvent& command) {
    switch (command.command) {
      case 0:  // open the media
      case 1:
        uri_ = command.text1;
        generation_ = command.generation;
        if (player_.Open(uri_)) Feedback(command, 0, 0, "loaded");
        break;
      case 2:
        position_ = player_.Advance();
        Feedback(command, 1, 1, "progress_playing");
        break;
      case 3:
        position_ = player_.Advance();
        Feedback(command, 1, 2, "progress_paused");
        break;
      case 4:
        position_ = player_.SeekTo(command.value);
        Feedback(command, 1, 2, "progress_seeked");
        break;
      case 5:
        if (player_.IsOpen()) {
          player_.Close();
          Feedback(command, 2, 0, "finished");
        }
        break;
      default:
        break;
    }
  }

  zephcc_service_t* service_;
  mutable std::mutex mutex_;
  std::vector<HostEvent> events_;
  std::vector<std::pair<std::string, zephcc_result_e>> results_;
  // Worker thread only.
  ProbePlayer player_;
  std::string uri_;
  std::uint64_t generation_ = 0;
  std::int64_t position_ = 0;
  HostWorker worker_;  // last: joined before the rest goes
};

std::string Describe(const std::vector<HostEvent>& events) {
  std::string text;
  for (const auto& e : events) {
    text += "type " + std::to_string(e.type) + " kind " + std::to_string(e.kind) + " state " +
            std::to_string(e.state) + " command " + std::to_string(e.command) + " reason " +
            std::to_string(e.reason) + "\n";
  }
  return text;
}

bool PortAccepts(const char* address, std::uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  ::inet_pton(AF_INET, address, &to.sin_addr);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
  ::close(fd);
  return ok;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The position of `needle` in the findings, or npos.
std::size_t Finding(const std::string& findings, const std::string& needle) {
  return findings.find(needle);
}

// True when the kinds appear in this order (other events may come between).
bool InOrder(const std::vector<HostEvent>& events,
             const std::vector<std::function<bool(const HostEvent&)>>& steps) {
  std::size_t step = 0;
  for (const auto& event : events) {
    if (step < steps.size() && steps[step](event)) ++step;
  }
  return step == steps.size();
}

TEST(DlnaEndToEnd, ControlPointCastsClipAndHostSeesSessionToItsEnd) {
  if (!g_namespace) GTEST_SKIP() << g_namespace_why;
  zeph::testing::TemporaryFolder folder;
  const auto clip = folder.path() / "clip.mp4";
  ASSERT_EQ(zeph::testing::runProgram({"ffmpeg", "-loglevel", "error", "-f", "lavfi", "-i",
                                       "testsrc=size=160x120:rate=25", "-t", "10", "-c:v", "mpeg4",
                                       "-movflags", "+faststart", "-y", clip.string()},
                                      60s),
            0);
  auto media_server = zeph::testing::ChildProcess::start(
      {"/usr/bin/python3", "-m", "http.server", "--bind", NetworkNamespace::kFirstAddress,
       "--directory", folder.path().string(), std::to_string(kMediaPort)},
      (folder.path() / "http.log").string());
  ASSERT_TRUE(media_server);
  ASSERT_TRUE(zeph::testing::waitUntil(
      [] { return PortAccepts(NetworkNamespace::kFirstAddress, kMediaPort); }, 10s));

  ServiceHandle service;
  ASSERT_NE(service.get(), nullptr);
  DlnaHost host(service.get());
  service.log().SetReaction([&host](zephcc_service_t*, const zephcc_event_t& e) { host.OnEvent(e); });

  zephcc_dlna_service_config_t config{};
  config.size = sizeof(config);
  config.service_name = kServiceName;
  ASSERT_EQ(zephcc_service_dlna_start(service, &config), ZEPHCC_RESULT_OK);

  const std::string media = std::string("http://") + NetworkNamespace::kFirstAddress + ":" +
                            std::to_string(kMediaPort) + "/clip.mp4";
  const auto findings_path = folder.path() / "control_point.log";
  std::vector<std::string> argv = {"/usr/bin/python3", DLNA_CONTROL_POINT_SCRIPT,
                                   "--interface", NetworkNamespace::kFirstInterface,
                                   "--address", NetworkNamespace::kFirstAddress,
                                   "--second-address", NetworkNamespace::kSecondAddress,
                                   "--name", kServiceName, "--media", media};
  if (zeph::testing::kDeadlineScale > 1) argv.push_back("--slow");
  auto control_point = zeph::testing::ChildProcess::start(argv, findings_path.string());
  ASSERT_TRUE(control_point);
  const auto status = control_point->waitForExit(150s);
  const std::string findings = ReadFile(findings_path);
  ASSERT_TRUE(status.has_value()) << findings;
  EXPECT_EQ(*status, 0) << findings;

  // What the sender saw.
  EXPECT_NE(Finding(findings, R"("step": "discover", "ok": true, "renderers": 1)"), std::string::npos) << findings;
  EXPECT_NE(Finding(findings, R"("step": "set_uri", "error": null)"), std::string::npos) << findings;
  EXPECT_NE(Finding(findings, R"("step": "transitioning", "ok": true)"), std::string::npos) << findings;
  EXPECT_NE(Finding(findings, R"("step": "play", "error": null, "ok": true)"), std::string::npos) << findings;
  EXPECT_NE(Finding(findings, R"("step": "pause", "error": null, "ok": true)"), std::string::npos) << findings;
  EXPECT_NE(Finding(findings, R"("step": "seek", "error": null, "ok": true)"), std::string::npos) << findings;
  EXPECT_NE(Finding(findings, R"("step": "volume", "error": null, "get_error": null, "volume": "100")"),
            std::string::npos) << findings;
  EXPECT_NE(Finding(findings, R"("step": "instance", "result": [500, 718])"), std::string::npos) << findings;
  EXPECT_NE(Finding(findings, R"("step": "missing_argument", "result": [500, 402])"), std::string::npos) << findings;
  EXPECT_NE(Finding(findings, R"("step": "other_sender", "result": [500, 606])"), std::string::npos) << findings;
  EXPECT_NE(Finding(findings, R"("step": "foreign_callback", "status": 412)"), std::string::npos) << findings;
  EXPECT_NE(Finding(findings, R"("step": "stop", "error": null, "ok": true)"), std::string::npos) << findings;
  EXPECT_NE(Finding(findings, R"("step": "byebye", "ok": true)"), std::string::npos) << findings;
  // After the claim only the fresh device answers a search.
  const auto search = findings.find(R"("step": "msearch")");
  ASSERT_NE(search, std::string::npos) << findings;
  const std::string search_line = findings.substr(search, findings.find('\n', search) - search);
  const auto claimed_at = search_line.find(R"("claimed": ")");
  ASSERT_NE(claimed_at, std::string::npos);
  const std::string claimed =
      search_line.substr(claimed_at + 12, search_line.find('"', claimed_at + 12) - claimed_at - 12);
  EXPECT_EQ(search_line.find(claimed), claimed_at + 12) << "the claimed device answered: " << search_line;
  EXPECT_NE(search_line.find(R"("udns": ["uuid:)"), std::string::npos) << search_line;
  EXPECT_EQ(search_line.find(R"(", "uuid:)"), std::string::npos) << "more than one answer: " << search_line;
  // LastChange brought the transport states in their order.
  const auto states = findings.find(R"("step": "states")");
  ASSERT_NE(states, std::string::npos);
  const std::string states_line = findings.substr(states, findings.find('\n', states) - states);
  std::size_t at = 0;
  for (const char* state : {"TRANSITIONING", "PLAYING", "PAUSED_PLAYBACK", "STOPPED"}) {
    at = states_line.find(state, at);
    EXPECT_NE(at, std::string::npos) << state << " missing or out of order: " << states_line;
    if (at == std::string::npos) break;
  }

  // What the host saw: the session through admission, playback, the stop grace and cleanup.
  ASSERT_TRUE(WaitFor([&] {
    for (const auto& e : host.Events()) {
      if (e.kind == 13) return true;
    }
    return false;
  }, 10s));
  const auto events = host.Events();
  using Step = std::function<bool(const HostEvent&)>;
  const auto kind = [](std::uint32_t k) { return Step([k](const HostEvent& e) { return e.kind == k; }); };
  const auto command = [](std::uint32_t c) {
    return Step([c](const HostEvent& e) { return e.kind == 8 && e.command == c; });
  };
  const auto state = [](std::uint32_t s) {
    return Step([s](const HostEvent& e) { return e.kind == 10 && e.state == s; });
  };
  const auto admission = [](std::int32_t gate) {
    return Step([gate](const HostEvent& e) { return e.type == ZEPHCC_EVENT_PROVIDER_REQUEST && e.gate == gate; });
  };
  EXPECT_TRUE(InOrder(events, {kind(1), kind(3), admission(0), admission(1), admission(2),
                               admission(3), kind(9), kind(7), kind(6), command(0), state(2),
                               state(8), command(2), command(3), command(4), command(5),
                               [](const HostEvent& e) { return e.kind == 11 && e.reason == 6; },
                               state(9), kind(12), state(10), kind(13)}))
      << Describe(events);
  bool seek_value = false, metadata = false;
  for (const auto& e : events) {
    if (e.kind == 8 && e.command == 4) seek_value = e.value == 5000;
    if (e.kind == 7) metadata = e.text2 == "Test clip";
  }
  EXPECT_TRUE(seek_value);
  EXPECT_TRUE(metadata);
  for (const auto& [what, result] : host.Results()) {
    EXPECT_EQ(result, ZEPHCC_RESULT_OK) << what;
  }
  EXPECT_EQ(zephcc_service_dlna_stop(service), ZEPHCC_RESULT_OK);
}

}  // namespace
}  // namespace zephcc::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Listing the tests needs no namespace; running them enters one before any thread starts.
  if (!::testing::GTEST_FLAG(list_tests)) {
    zephcc::testing::g_namespace = zeph::testing::NetworkNamespace::enter(&zephcc::testing::g_namespace_why);
  }
  const int result = RUN_ALL_TESTS();
  zephcc::testing::g_namespace.reset();
  return result;
}
