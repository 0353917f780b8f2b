#include "dlna/upnp_dlna_engine.h"

#include "dlna/upnp/upnp_result.h"

namespace zephcc::session::dlna {
namespace {

using zephcastlane::dlna::RendererAction;
using zephcastlane::dlna::RendererState;

constexpr int kKitFailure = -1;

zephcc_result_e Map(int result) {
  return result == zephcastlane::upnp::kUpnpOk ? ZEPHCC_RESULT_OK : ZEPHCC_RESULT_IO_ERROR;
}

}  // namespace

std::unique_ptr<IDlnaEngine> MakeDlnaEngine() {
  return std::make_unique<UpnpDlnaEngine>(zephcastlane::dlna::MakeDeviceHostProtocolContext());
}

UpnpDlnaEngine::UpnpDlnaEngine(std::unique_ptr<zephcastlane::dlna::ProtocolContext> context,
                               zephcastlane::dlna::ServiceRendererRuntime::UuidGenerator generator)
    : runtime_(std::move(context), std::move(generator)) {
  worker_ = std::thread([this] { RunWorker(); });
}

UpnpDlnaEngine::~UpnpDlnaEngine() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    condition_.wait(lock, [this] { return queue_.empty() && !busy_; });
    exiting_ = true;
  }
  condition_.notify_all();
  worker_.join();
}

zephcc_result_e UpnpDlnaEngine::Start(const std::string& friendlyName, EngineCallbacks callbacks) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = false;
  }
  callbacks_ = std::move(callbacks);
  runtime_.SetStateCallback([this](const std::string& id, RendererState state) {
    if (state == zephcastlane::dlna::kRendererAnnounced && callbacks_.onDeviceAnnounced) {
      callbacks_.onDeviceAnnounced(id);
    }
  });
  runtime_.SetActionCallback([this](const std::string& id, const RendererAction& action,
                                    const zephcastlane::upnp::ActionReference&) {
    if (!callbacks_.onControllerAction) return kKitFailure;
    ControllerAction copy{static_cast<std::uint32_t>(action.type), action.uri, action.metadata,
                          action.target, action.channel, action.value};
    return callbacks_.onControllerAction(id, copy) ? zephcastlane::upnp::kUpnpOk : kKitFailure;
  });
  return Map(runtime_.Start(friendlyName));
}

zephcc_result_e UpnpDlnaEngine::Stop() {
  std::deque<WorkItem> taken;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_ = true;
    taken.swap(queue_);
  }
  const int stopped = runtime_.Stop();
  {
    std::unique_lock<std::mutex> lock(mutex_);
    condition_.wait(lock, [this] { return queue_.empty() && !busy_; });
  }
  const zephcc_result_e result = Map(stopped);
  for (auto& item : taken) item.completion(result);
  return result;
}

zephcc_result_e UpnpDlnaEngine::RemoveDeviceAsync(const std::string& rendererId,
                                                  Completion completion) {
  if (rendererId.empty() || !completion) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (exiting_ || stopped_) return ZEPHCC_RESULT_CANCELED;
    queue_.push_back({rendererId, std::move(completion)});
  }
  condition_.notify_one();
  return ZEPHCC_RESULT_OK;
}

void UpnpDlnaEngine::RunWorker() {
  for (;;) {
    WorkItem item;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      condition_.wait(lock, [this] { return exiting_ || !queue_.empty(); });
      if (queue_.empty()) return;
      item = std::move(queue_.front());
      queue_.pop_front();
      busy_ = true;
    }
    item.completion(Map(runtime_.RemoveHostDevice(item.rendererId)));
    {
      std::lock_guard<std::mutex> lock(mutex_);
      busy_ = false;
    }
    condition_.notify_all();
  }
}

zephcc_result_e UpnpDlnaEngine::RemoveDevice(const std::string& rendererId) {
  return Map(runtime_.RemoveHostDevice(rendererId));
}

zephcc_result_e UpnpDlnaEngine::EnsureDiscoverableDevice() {
  return Map(runtime_.EnsureDiscoverableDevice());
}

zephcc_result_e UpnpDlnaEngine::ReleaseDevice(const std::string& rendererId) {
  return Map(runtime_.ReleaseDevice(rendererId));
}

zephcc_result_e UpnpDlnaEngine::MarkDeviceClaimed(const std::string& rendererId) {
  return Map(runtime_.MarkDeviceClaimed(rendererId));
}

zephcc_result_e UpnpDlnaEngine::UpdateTransportUri(const std::string& rendererId,
                                                   const std::string& uri,
                                                   const std::string& metadata) {
  return Map(runtime_.UpdateTransportUri(rendererId, uri, metadata));
}

zephcc_result_e UpnpDlnaEngine::ResetTransport(const std::string& rendererId) {
  return Map(runtime_.ResetTransport(rendererId));
}

zephcc_result_e UpnpDlnaEngine::UpdatePlayback(const std::string& rendererId,
                                               std::int64_t durationMs, std::int64_t positionMs,
                                               std::int32_t playerState, const std::string& uri,
                                               const std::string& metadata) {
  return Map(runtime_.UpdatePlayback(rendererId, durationMs, positionMs, playerState, uri, metadata));
}

}  // namespace zephcc::session::dlna
