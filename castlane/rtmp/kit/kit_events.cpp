#include "rtmp/kit/kit_events.h"

#include <atomic>

#include "rtmp/kit/event_poller_pool.h"

namespace zephcastlane::kit {
namespace {

std::atomic<void (*)(bool, const MediaSource::Ptr&)> mediaChangedListener{nullptr};
std::atomic<void (*)(const MediaInfo&, PublishAuthInvoker&)> publishListener{nullptr};
std::atomic<void (*)(const LogContext&)> logListener{nullptr};

}  // namespace

void ListenKitEvents(const KitEventListeners& listeners) {
  mediaChangedListener = listeners.onMediaChanged;
  publishListener = listeners.onPublish;
  logListener = listeners.onLog;
}

void EmitMediaChanged(bool registered, const MediaSource::Ptr& source) {
  if (auto listener = mediaChangedListener.load()) listener(registered, source);
}

void EmitPublish(const MediaInfo& info, PublishAuthInvoker& invoker) {
  if (auto listener = publishListener.load()) {
    listener(info, invoker);
  } else {
    invoker.accept({});
  }
}

void EventChannel::write(const LogContext& context) {
  if (auto listener = logListener.load()) listener(context);
}

void InitKitEnvironment(size_t threadCount, int logLevel) {
  EventPollerPool::setPoolSize(threadCount);
  WorkThreadPool::setPoolSize(threadCount);
  Logger::Instance().add(std::make_shared<EventChannel>("EventChannel", logLevel));
  Logger::Instance().setWriter(std::make_shared<AsyncLogWriter>());
}

}  // namespace zephcastlane::kit
