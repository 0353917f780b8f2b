#include "av/av_media_task_group.h"

#include "av/av_media_render.h"

AVMediaTaskGroup::AVMediaTaskGroup(QObject* parent) : QObject(parent) {}

AVMediaTaskGroup::~AVMediaTaskGroup() { close(); }

void AVMediaTaskGroup::bindRender(AVMediaRenderHost* host, AVMediaRender* render,
                                  const QString& deviceId) {
  std::lock_guard lock(mutex_);
  host_ = host;
  render_ = render;
  deviceId_ = deviceId;
}

AVMediaRenderOutputProvider* AVMediaTaskGroup::renderOutput() const {
  std::lock_guard lock(mutex_);
  return render_;
}

QString AVMediaTaskGroup::deviceId() const {
  std::lock_guard lock(mutex_);
  return deviceId_;
}

// The group holds no task yet: the output tasks register here as they are built.
void AVMediaTaskGroup::close() {}

void AVMediaTaskGroup::abandon() { abandoned_.store(true); }

bool AVMediaTaskGroup::postAudioFrame(const QByteArray& /*pcm*/, int /*channels*/,
                                      int /*sampleFormat*/, int /*sampleRate*/) {
  return !abandoned_.load();
}

QString AVMediaTaskGroup::videoEncoderStatus() const { return {}; }
