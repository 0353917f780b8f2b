#ifndef CASTLANE_TESTS_DLNA_SESSION_FIXTURE_H
#define CASTLANE_TESTS_DLNA_SESSION_FIXTURE_H

// One session's behaviour and cleanup objects with manual timers, recording what they emit.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dlna/session_behavior_runtime.h"
#include "dlna/stop_cleanup_runtime.h"
#include "testing/manual_timer.h"

namespace zephcastlane::dlna {

inline RendererAction Action(std::int32_t type, std::string uri = {}, std::string target = {}) {
  RendererAction action;
  action.type = type;
  action.uri = std::move(uri);
  action.target = std::move(target);
  return action;
}

// What the session objects said, in one list: session events as "kind:value", requests as
// "request:gate/attempt", cleanup events as "cleanup:kind".
class SessionFixture : public ::testing::Test {
 protected:
  SessionFixture() {
    behaviour.SetSessionEventCallback([this](const SessionEvent& e) {
      events.push_back(e);
      switch (e.kind) {
        case kStateChanged: log.push_back("state:" + std::to_string(e.state)); break;
        case kPlayerCommandIssued: log.push_back("command:" + std::to_string(e.command)); break;
        case kPlaybackStatusChanged: log.push_back("status:" + std::to_string(e.status)); break;
        default: log.push_back("event:" + std::to_string(e.kind)); break;
      }
    });
    behaviour.SetAdmissionRequestCallback([this](const AdmissionRequest& r) {
      requests.push_back(r);
      log.push_back("request:" + std::to_string(r.gate) + "/" + std::to_string(r.attempt));
    });
    cleanup.SetEventCallback([this](const StopCleanupEvent& e) {
      cleanups.push_back(e);
      log.push_back("cleanup:" + std::to_string(e.kind) +
                    (e.kind == kCleanupNotice ? "/" + std::to_string(e.detail) : ""));
    });
    behaviour.Activate();
    log.clear();
  }

  AdmissionResult Answer(std::int32_t decision, std::int32_t detail = 0) const {
    return {requests.back().requestId, requests.back().generation, decision, detail};
  }

  // Sets media and answers Proceed at every gate: the session is then Admitted.
  void Admit(const std::string& uri = "http://m/1.mp4") {
    ASSERT_TRUE(cleanup.HandleAction(Action(kActionSetAVTransportURI, uri), 0));
    for (int gate = 0; gate < 4; ++gate) ASSERT_TRUE(cleanup.OnAdmissionResult(Answer(kDecisionProceed)));
    ASSERT_EQ(behaviour.State(), BehaviorState::kAdmitted);
  }

  // Admitted, started and loaded: Active.
  void Activate(const std::string& uri = "http://m/1.mp4") {
    Admit(uri);
    ASSERT_TRUE(behaviour.CompleteStart());
    ASSERT_TRUE(behaviour.ApplyPlayerFeedback(uri, behaviour.Generation()));
    ASSERT_EQ(behaviour.State(), BehaviorState::kActive);
  }

  zephcc::platform::ManualTimer admission_timer;
  zephcc::platform::ManualTimer stop_timer;
  SessionBehaviorRuntime behaviour{"dlna-session-r1", "r1", &admission_timer, 0};
  StopCleanupRuntime cleanup{&behaviour, &stop_timer};
  std::vector<SessionEvent> events;
  std::vector<AdmissionRequest> requests;
  std::vector<StopCleanupEvent> cleanups;
  std::vector<std::string> log;
};

}  // namespace zephcastlane::dlna

#endif  // CASTLANE_TESTS_DLNA_SESSION_FIXTURE_H
