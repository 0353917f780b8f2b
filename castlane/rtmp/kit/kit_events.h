#ifndef CASTLANE_RTMP_KIT_KIT_EVENTS_H
#define CASTLANE_RTMP_KIT_KIT_EVENTS_H

#include <map>
#include <string>

#include "rtmp/kit/kit_logger.h"
#include "rtmp/kit/media_source.h"

namespace zephcastlane::kit {

// The answer to one publish request; answered exactly once, synchronously.
class PublishAuthInvoker {
 public:
  void refuse(std::string message) {
    answered_ = true;
    refusal_ = std::move(message);
  }
  // Accepts with per-stream options (kept with the stream; this kit records them only).
  void accept(std::map<std::string, int> options) {
    answered_ = true;
    accepted_ = true;
    options_ = std::move(options);
  }
  bool answered() const { return answered_; }
  bool accepted() const { return accepted_; }
  const std::string& refusal() const { return refusal_; }

 private:
  bool answered_ = false;
  bool accepted_ = false;
  std::string refusal_;
  std::map<std::string, int> options_;
};

// The kit's listeners, registered once per process. Each may be null.
struct KitEventListeners {
  void (*onMediaChanged)(bool registered, const MediaSource::Ptr& source) = nullptr;
  void (*onPublish)(const MediaInfo& info, PublishAuthInvoker& invoker) = nullptr;
  void (*onLog)(const LogContext& context) = nullptr;
};

void ListenKitEvents(const KitEventListeners& listeners);
void EmitMediaChanged(bool registered, const MediaSource::Ptr& source);
// Without a publish listener every publish is accepted.
void EmitPublish(const MediaInfo& info, PublishAuthInvoker& invoker);

// The log channel that turns each kit log line into the kit's log event.
class EventChannel final : public LogChannel {
 public:
  EventChannel(std::string name, int level) : LogChannel(std::move(name), level) {}
  void write(const LogContext& context) override;
};

// Sets the pool sizes (0: one loop per processor) and the log channel and writer once per
// process, before the pools are first used.
void InitKitEnvironment(size_t threadCount, int logLevel);

}  // namespace zephcastlane::kit

#endif  // CASTLANE_RTMP_KIT_KIT_EVENTS_H
