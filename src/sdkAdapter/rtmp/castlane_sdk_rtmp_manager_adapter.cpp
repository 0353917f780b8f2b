#include "sdkAdapter/rtmp/castlane_sdk_rtmp_manager_adapter.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

#include "base/log_msg.h"
#include "sdkAdapter/castlane_sdk_common.h"

namespace castlane_sdk_rtmp {

namespace {

constexpr const char* kLogSource = "src/sdkAdapter/rtmp/castlane_sdk_rtmp_manager_adapter";
constexpr int kInfo = 1;

// Facts kinds of RTMP events.
enum FactKind : uint32_t {
  kServiceReady = 1,
  kServiceStopped = 2,
  kStreamAccepted = 3,
  kUrlReady = 4,
  kCodeState = 5,
  kCodeWithdrawn = 6,
  kFactsChanged = 7,
  kSessionEnded = 8,
  kError = 9,
  kMediaPacket = 10,
};
constexpr uint32_t kMinFactsSize = 104;
constexpr uint32_t kCodeAvailable = 1;
constexpr uint32_t kCodesDisabled = 4;

// Service-level application codes.
constexpr int kCodeStartFailed = 59005;
constexpr int kCodeRuntimeFailed = 59006;
constexpr int kCodeUnsupported = 59017;

QString fromUtf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

void* threadId() { return reinterpret_cast<void*>(QThread::currentThreadId()); }

// The pair of trace lines around one stop step; a library call adds its result.
class ExitStage {
 public:
  ExitStage(const char* stage, const void* service) : stage_(stage), service_(service) {
    if (base::shouldCreateLogMsg(kInfo)) {
      base::LogMsg(kLogSource, __LINE__, kInfo).stream()
          << "[RTMP_EXIT] stage begin" << stage_ << "service" << service_ << "thread" << threadId();
    }
  }
  ~ExitStage() {
    if (!base::shouldCreateLogMsg(kInfo)) return;
    base::LogMsg line(kLogSource, __LINE__, kInfo);
    line.stream() << "[RTMP_EXIT] stage end" << stage_ << "service" << service_;
    if (hasResult_) line.stream() << "result" << result_;
    line.stream() << "thread" << threadId();
  }
  void setResult(int result) {
    hasResult_ = true;
    result_ = result;
  }
  ExitStage(const ExitStage&) = delete;
  ExitStage& operator=(const ExitStage&) = delete;

 private:
  const char* stage_;
  const void* service_;
  bool hasResult_ = false;
  int result_ = 0;
};

template <typename Call>
void tracedCall(const char* stage, zephcc_service_t* service, Call call) {
  ExitStage trace(stage, service);
  trace.setResult(static_cast<int>(call(service)));
}

void rtmpLog(zephcc_log_level_e level, const char* text, void* /*user*/) {
  const int severity = (level == ZEPHCC_LOG_WARNING || level == ZEPHCC_LOG_ERROR) ? 2 : level == ZEPHCC_LOG_INFO ? 1 : 0;
  if (!base::shouldCreateLogMsg(severity)) return;
  base::LogMsg(kLogSource, __LINE__, severity).stream() << "[RTMP_SDK]" << (text ? text : "");
}

}  // namespace

RtmpErrorOutcome mapRtmpError(uint32_t error) {
  struct Row {
    int32_t appCode;
    int32_t disposition;
    bool refreshes;
    bool stops;
  };
  static constexpr Row kTable[] = {
      {40000, 0, false, false}, {59005, 2, false, false}, {59006, 2, false, false}, {59007, 2, false, false},
      {59008, 2, true, false},  {59009, 2, true, false},  {59010, 0, false, false}, {59011, 0, false, false},
      {59012, 0, false, false}, {59013, 2, false, false}, {59014, 2, false, false}, {59015, 1, true, true},
      {59016, 2, false, false}, {59017, 2, false, false}, {59018, 2, false, false},
  };
  if (error >= std::size(kTable)) return RtmpErrorOutcome{40001, 2, false, false};
  const Row& row = kTable[error];
  return RtmpErrorOutcome{row.appCode, row.disposition, row.refreshes, row.stops};
}

QString deviceNameForIndex(int index) { return QStringLiteral("brovlive%1").arg(index, 2, 10, QLatin1Char('0')); }

CastlaneSdkRtmpManagerAdapter::CastlaneSdkRtmpManagerAdapter(QObject* parent)
    : CastlaneSdkRtmpManagerAdapter(CastlaneSdkRtmpApi::library(), parent) {}

CastlaneSdkRtmpManagerAdapter::CastlaneSdkRtmpManagerAdapter(CastlaneSdkRtmpApi api, QObject* parent)
    : QObject(parent), api_(api) {
  qRegisterMetaType<RtmpUiState>("castlane_sdk_rtmp::RtmpUiState");
  qRegisterMetaType<RtmpErrorOutcome>("castlane_sdk_rtmp::RtmpErrorOutcome");
  qRegisterMetaType<RtmpCloseRequest>("castlane_sdk_rtmp::RtmpCloseRequest");
  qRegisterMetaType<CastlaneSdkRtmpReceiverSessionAdapter*>("castlane_sdk_rtmp::CastlaneSdkRtmpReceiverSessionAdapter*");
  CastScreen::registerCastScreenMetaTypes();
}

CastlaneSdkRtmpManagerAdapter::~CastlaneSdkRtmpManagerAdapter() { stop(); }

// ---- service life cycle ------------------------------------------------------------------

void CastlaneSdkRtmpManagerAdapter::reportStartError(zephcc_result_e result, int otherCode) {
  emit signalErrorOccurred(CastScreen::TargetDevice{}, result == ZEPHCC_RESULT_UNSUPPORTED ? kCodeUnsupported : otherCode);
}

bool CastlaneSdkRtmpManagerAdapter::start(const RtmpServiceConfig& config) {
  if (config.deliveryMode > 1 || service_.load() != nullptr) return false;
  if (!api_.serviceCreate || !api_.serviceStart || !api_.serviceRelease || !api_.serviceSetCallbacks ||
      !api_.rtmpStart) {
    return false;
  }
  zephcc_service_config_t create{};
  create.size = 24;
  zephcc_service_t* service = nullptr;
  if (api_.serviceCreate(&create, &service) != ZEPHCC_RESULT_OK || service == nullptr) {
    emit signalErrorOccurred(CastScreen::TargetDevice{}, kCodeStartFailed);
    return false;
  }
  service_ = service;
  auto context = std::make_shared<RtmpServiceCallbackContext>(
      RtmpServiceCallbackContext{QPointer<CastlaneSdkRtmpManagerAdapter>(this), service, ++callbackGeneration_});
  {
    QMutexLocker lock(&mutex_);
    context_ = context;
  }

  zephcc_service_callbacks_t callbacks{};
  callbacks.size = 24;
  callbacks.on_event = &CastlaneSdkRtmpManagerAdapter::serviceCallback;
  callbacks.user_data = context.get();
  zephcc_result_e result = api_.serviceSetCallbacks(service, &callbacks);
  if (result == ZEPHCC_RESULT_OK) result = api_.serviceStart(service);
  if (result == ZEPHCC_RESULT_OK) {
    if (!api_.rtmpGetPlatformCapabilities) return startRuntime(config, false);
    zephcc_rtmp_platform_capabilities_t capabilities{};
    capabilities.size = 16;
    result = api_.rtmpGetPlatformCapabilities(service, &capabilities);
    if (result == ZEPHCC_RESULT_OK && capabilities.features[0] == 0) result = ZEPHCC_RESULT_UNSUPPORTED;
    if (result == ZEPHCC_RESULT_OK) return startRuntime(config, false);
  }
  reportStartError(result, kCodeStartFailed);
  service_ = nullptr;
  releaseService(service);
  QMutexLocker lock(&mutex_);
  context_.reset();
  return false;
}

bool CastlaneSdkRtmpManagerAdapter::restart(const RtmpServiceConfig& config) { return startRuntime(config, true); }

bool CastlaneSdkRtmpManagerAdapter::startRuntime(const RtmpServiceConfig& config, bool restart) {
  zephcc_service_t* service = service_.load();
  if (service == nullptr || config.deliveryMode > 1) return false;
  const bool useRestart = restart && api_.rtmpRestart;
  // Without either entry there is nothing to start: the route stays stopped.
  if (!useRestart && !api_.rtmpStart) {
    started_ = false;
    return false;
  }
  zephcc_rtmp_service_config_t record{};
  record.size = 40;
  record.max_sessions = config.maxSessions;
  record.close_timeout_ms = config.closeTimeoutMs;
  record.mode = config.deliveryMode;
  record.log = &rtmpLog;
  deliveryMode_ = config.deliveryMode;
  const zephcc_result_e result = useRestart ? api_.rtmpRestart(service, &record) : api_.rtmpStart(service, &record);
  started_ = result == ZEPHCC_RESULT_OK;
  if (started_) return true;
  reportStartError(result, kCodeRuntimeFailed);
  if (!restart) stop();
  return false;
}

void CastlaneSdkRtmpManagerAdapter::stopLibraryService(zephcc_service_t* service) {
  if (api_.rtmpStop) tracedCall("zephcc_service_rtmp_stop", service, api_.rtmpStop);
  if (api_.serviceStop) tracedCall("zephcc_service_stop", service, api_.serviceStop);
  if (api_.serviceClearCallbacks) tracedCall("zephcc_service_clear_callbacks", service, api_.serviceClearCallbacks);
}

void CastlaneSdkRtmpManagerAdapter::stop() {
  zephcc_service_t* service = service_.exchange(nullptr);
  std::shared_ptr<RtmpServiceCallbackContext> context;
  {
    QMutexLocker lock(&mutex_);
    context.swap(context_);
  }
  ExitStage whole("adapter.stop", service);
  started_ = false;
  if (service != nullptr) stopLibraryService(service);
  {
    ExitStage trace("adapter.finish_all_sessions", service);
    finishAllSessionsFromSdk();
  }
  {
    QMutexLocker lock(&mutex_);
    uiState_.running = false;
    uiState_.publishCode.clear();
    uiState_.codeState = kCodesDisabled;
  }
  {
    ExitStage trace("adapter.emit_ui_state", service);
    emitUiState();
  }
  if (service != nullptr && api_.serviceRelease) {
    ExitStage trace("zephcc_service_release", service);
    api_.serviceRelease(service);
  }
  context.reset();
}

void CastlaneSdkRtmpManagerAdapter::releaseService(zephcc_service_t* service) {
  if (service == nullptr) return;
  ExitStage trace("adapter.release_service", service);
  stopLibraryService(service);
  if (api_.serviceRelease) {
    ExitStage release("zephcc_service_release", service);
    api_.serviceRelease(service);
  }
}

RtmpUiState CastlaneSdkRtmpManagerAdapter::uiState() const {
  QMutexLocker lock(&mutex_);
  return uiState_;
}

void CastlaneSdkRtmpManagerAdapter::setPolicyHooks(RtmpPolicyHooks hooks) {
  QMutexLocker lock(&mutex_);
  hooks_ = std::move(hooks);
}

QString CastlaneSdkRtmpManagerAdapter::resultMessage(zephcc_result_e result) const {
  return castlane_sdk::resultMessageText(api_.resultMessage, result);
}

// ---- events --------------------------------------------------------------------------------

void CastlaneSdkRtmpManagerAdapter::serviceCallback(zephcc_service_t* service, const zephcc_event_t* event,
                                                    void* user) {
  const auto* context = static_cast<const RtmpServiceCallbackContext*>(user);
  if (event == nullptr || context == nullptr || service != context->service) return;
  QPointer<CastlaneSdkRtmpManagerAdapter> adapter = context->adapter;
  if (adapter.isNull()) return;
  const uint64_t generation = context->generation;
  const auto current = [service, generation](CastlaneSdkRtmpManagerAdapter* target) {
    return target->service_.load() == service && target->callbackGeneration_.load() == generation;
  };
  if (event->route == ZEPHCC_ROUTE_RTMP && event->rtmp.fact_kind == kMediaPacket) {
    if (current(adapter.data())) adapter->handleMediaPacket(*event);
    return;
  }
  auto copy = castlane_sdk::OwnedZephccEvent::copy(
      *event, {ZEPH_EVENT_COMMON_TEXTS, offsetof(zephcc_event_t, rtmp.schema), offsetof(zephcc_event_t, rtmp.application),
               offsetof(zephcc_event_t, rtmp.code_text), offsetof(zephcc_event_t, rtmp.peer_text),
               offsetof(zephcc_event_t, rtmp.extra_text)});
  castlane_sdk::handOnToThreadOf(adapter.data(), [copy, current](CastlaneSdkRtmpManagerAdapter* target) {
    if (current(target)) target->handleSdkCallback(copy->event());
  });
}

void CastlaneSdkRtmpManagerAdapter::handleSdkCallback(const zephcc_event_t& event) {
  const zephcc_rtmp_event_facts_t& facts = event.rtmp;
  if (event.route != ZEPHCC_ROUTE_RTMP || facts.size < kMinFactsSize) return;
  if (!applyServiceGeneration(facts.service_generation)) return;
  switch (facts.fact_kind) {
    case kServiceReady: handleServiceReady(event); break;
    case kServiceStopped: handleServiceStopped(); break;
    case kStreamAccepted: handleStreamAccepted(event); break;
    case kUrlReady: handleUrlReady(event); break;
    case kCodeState: handleCodeState(event, false); break;
    case kCodeWithdrawn: handleCodeState(event, true); break;
    case kFactsChanged: handleFactsChanged(event); break;
    case kSessionEnded: handleSessionEnded(event); break;
    case kError: handleError(event); break;
    default: break;
  }
}

bool CastlaneSdkRtmpManagerAdapter::applyServiceGeneration(uint64_t generation) {
  if (generation == 0) return true;
  bool finishOld = false;
  bool accepted = false;
  {
    QMutexLocker lock(&mutex_);
    if (uiState_.serviceGeneration < generation) {
      uiState_ = RtmpUiState{};
      uiState_.serviceGeneration = generation;
      finishedSessionKeys_.clear();
      finishOld = !sessions_.isEmpty();
    }
    accepted = generation >= uiState_.serviceGeneration;
  }
  if (finishOld) finishAllSessionsFromSdk();
  return accepted;
}

void CastlaneSdkRtmpManagerAdapter::applyCommonServiceFacts(const zephcc_rtmp_event_facts_t& facts) {
  if (facts.service_generation != 0) uiState_.serviceGeneration = facts.service_generation;
  if (facts.bound_port != 0) uiState_.port = facts.bound_port;
  if (facts.schema != nullptr) uiState_.scheme = QString::fromUtf8(facts.schema);
  if (facts.application != nullptr) uiState_.appName = QString::fromUtf8(facts.application);
  if (facts.number_a != 0) uiState_.sessionLimit = facts.number_a;
  uiState_.activeSessions = facts.number_b;
  uiState_.running = facts.host_active != 0;
}

bool CastlaneSdkRtmpManagerAdapter::applyCodeMutation(const zephcc_rtmp_event_facts_t& facts) {
  if (facts.code_revision == 0 || facts.code_revision <= uiState_.codeRevision) return false;
  uiState_.codeRevision = facts.code_revision;
  uiState_.codeState = facts.code_state;
  uiState_.publishCode = facts.code_state == kCodeAvailable ? fromUtf8(facts.code_text) : QString();
  return true;
}

void CastlaneSdkRtmpManagerAdapter::handleServiceReady(const zephcc_event_t& event) {
  {
    QMutexLocker lock(&mutex_);
    applyCommonServiceFacts(event.rtmp);
    uiState_.running = true;
    applyCodeMutation(event.rtmp);
  }
  emitUiState();
}

void CastlaneSdkRtmpManagerAdapter::handleServiceStopped() {
  {
    QMutexLocker lock(&mutex_);
    uiState_.running = false;
    uiState_.publishCode.clear();
    uiState_.codeState = kCodesDisabled;
    uiState_.activeSessions = 0;
  }
  finishAllSessionsFromSdk();
  emitUiState();
}

void CastlaneSdkRtmpManagerAdapter::handleCodeState(const zephcc_event_t& event, bool withdrawCode) {
  {
    QMutexLocker lock(&mutex_);
    applyCommonServiceFacts(event.rtmp);
    if (applyCodeMutation(event.rtmp) && withdrawCode) uiState_.publishCode.clear();
  }
  emitUiState();
}

void CastlaneSdkRtmpManagerAdapter::handleFactsChanged(const zephcc_event_t& event) {
  {
    QMutexLocker lock(&mutex_);
    applyCommonServiceFacts(event.rtmp);
    applyCodeMutation(event.rtmp);
  }
  emitUiState();
}

void CastlaneSdkRtmpManagerAdapter::handleError(const zephcc_event_t& event) {
  const RtmpErrorOutcome outcome = mapRtmpError(event.rtmp.rtmp_error);
  bool haveSession = false;
  bool reportForSession = false;
  CastScreen::TargetDevice device;
  {
    QMutexLocker lock(&mutex_);
    applyCommonServiceFacts(event.rtmp);
    if (outcome.refreshesCodeState) applyCodeMutation(event.rtmp);
    if (outcome.stopsService) uiState_.running = false;
    if (SessionRecord* record = findSession(fromUtf8(event.session_key), event.rtmp.session_generation)) {
      haveSession = true;
      device = record->device;
      if (outcome.disposition == 2 && !record->errorReported) {
        record->errorReported = true;
        reportForSession = true;
      }
    }
  }
  if (reportForSession || (!haveSession && outcome.disposition == 2)) emit signalErrorOccurred(device, outcome.appCode);
  emitUiState();
}

void CastlaneSdkRtmpManagerAdapter::emitUiState() {
  const RtmpUiState copy = uiState();
  emit signalUiStateChanged(copy);
}

}  // namespace castlane_sdk_rtmp
