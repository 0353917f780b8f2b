// The records that describe one AirPlay sender's connection: its identity, the admission
// question and answer, its terminal step and a copy of its whole state.
#ifndef CASTLANE_AIRPLAY_RUNTIME_SESSION_CONNECTION_RECORDS_H
#define CASTLANE_AIRPLAY_RUNTIME_SESSION_CONNECTION_RECORDS_H

#include <cstdint>
#include <functional>
#include <string>

namespace zephcastlane::ios_airplay {

struct SessionConnectionFacts {
  std::string connectionId;
  std::string sessionId;
  std::string deviceId;
  std::string model;
  std::string name;
};

struct AdmissionRequest {
  std::uint64_t requestId = 0;
  std::string connectionId;
  std::string sessionId;
  std::string deviceId;
  std::string model;
  std::string name;
  std::uint32_t timeoutMs = 0;
};

enum AdmissionOutcome : std::int32_t {
  kAdmissionNoAnswer = 0,
  kAdmissionAdmitted = 1,
  kAdmissionDenied = 2,
  kAdmissionProviderFailed = 3,
  kAdmissionTimedOut = 4,
  kAdmissionCanceled = 5,
  kAdmissionCanceledOther = 6,
};

struct AdmissionDecision {
  std::uint64_t requestId = 0;
  std::string sessionId;
  std::int32_t outcome = kAdmissionNoAnswer;
  std::int32_t code = 0;
  std::string message;
};

enum ConnectionState : std::int32_t {
  kConnectionNew = 0,
  kConnectionAdmitted = 1,
  kConnectionAwaitingAdmission = 2,
  kConnectionActive = 3,
  kConnectionRefused = 4,
  kConnectionFailed = 5,
  kConnectionEnded = 6,
};

enum TerminalReason : std::int32_t {
  kTerminalNone = 0,
  kTerminalHostDisconnect = 1,
  kTerminalListenerStopping = 2,
  kTerminalSenderClosed = 3,
  kTerminalTimingLimit = 4,
  kTerminalMirrorLost = 5,
  kTerminalCodecUnsupported = 6,
};

struct SessionTerminalEvent {
  std::string connectionId;
  std::string sessionId;
  std::string deviceId;
  std::string model;
  std::string name;
  std::int32_t reason = kTerminalNone;
  bool flag = false;
  std::int32_t code = 0;
};

// Begins with the facts, so a snapshot serves wherever the identity is needed.
struct SessionConnectionSnapshot : SessionConnectionFacts {
  std::int32_t state = kConnectionNew;
  std::int32_t admissionOutcome = kAdmissionNoAnswer;
  std::uint64_t admissionRequestId = 0;
  std::int32_t admissionCode = 0;
  std::string admissionMessage;
  std::int32_t terminalReason = kTerminalNone;
  std::int32_t terminalBegun = 0;
  bool terminalCompleted = false;
  std::uint64_t callbackFailures = 0;
  bool terminalFlag = false;
  std::int32_t terminalCode = 0;
};

using AdmissionRequestHandler = std::function<void(const AdmissionRequest&)>;
using SessionTerminalHandler = std::function<void(const SessionTerminalEvent&)>;

}  // namespace zephcastlane::ios_airplay

#endif  // CASTLANE_AIRPLAY_RUNTIME_SESSION_CONNECTION_RECORDS_H
