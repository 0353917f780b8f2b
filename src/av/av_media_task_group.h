#ifndef ZEPH_AV_AV_MEDIA_TASK_GROUP_H
#define ZEPH_AV_AV_MEDIA_TASK_GROUP_H

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <mutex>

class AVMediaRender;
class AVMediaRenderHost;
class AVMediaRenderOutputProvider;

// The output tasks of one device (recording, live streams, screenshots, the magnified area,
// the virtual camera), drawing from the device's renderer. Created and deleted by the device's
// media process. After a render-thread hang the group is abandoned: its task threads are cut
// loose and every later operation does nothing.
class AVMediaTaskGroup : public QObject {
  Q_OBJECT

 public:
  explicit AVMediaTaskGroup(QObject* parent = nullptr);
  ~AVMediaTaskGroup() override;

  // May be called again with the same values.
  void bindRender(AVMediaRenderHost* host, AVMediaRender* render, const QString& deviceId);
  // Where the output tasks draw from; null before the group is bound.
  AVMediaRenderOutputProvider* renderOutput() const;
  QString deviceId() const;

  // Closes and deletes every task; nothing once abandoned.
  void close();
  // Once only.
  void abandon();
  bool isAbandoned() const { return abandoned_.load(); }

  // Hands the device's mixed audio to the recorder task; false once abandoned, true without a
  // recorder.
  bool postAudioFrame(const QByteArray& pcm, int channels, int sampleFormat, int sampleRate);
  int liveTaskCount() const { return 0; }
  // The encoders' state shown in the casting details; empty without tasks.
  QString videoEncoderStatus() const;

 private:
  mutable std::mutex mutex_;
  AVMediaRenderHost* host_ = nullptr;  // guarded by mutex_
  AVMediaRender* render_ = nullptr;    // guarded by mutex_
  QString deviceId_;                   // guarded by mutex_
  std::atomic<bool> abandoned_{false};
};

#endif  // ZEPH_AV_AV_MEDIA_TASK_GROUP_H
