#ifndef ZEPH_NETWORK_RECEIVER_DLNA_RECEIVER_DLNA_H
#define ZEPH_NETWORK_RECEIVER_DLNA_RECEIVER_DLNA_H

#include <QString>

#include "network/receiver/receiver_object.h"
#include "services/cast_screen_service_common/cast_screen_types.h"

namespace castlane_sdk_dlna {
class CastlaneSdkDlnaReceiverSessionAdapter;
}

// Plays what a DLNA controller on the network tells this renderer to play: the URL goes to
// the media process's file player and its progress goes back to the controller. Only http
// and https URLs are opened. Everything runs on the GUI thread.
class ReceiverDLNA : public ReceiverObject {
  Q_OBJECT

 public:
  using Adapter = castlane_sdk_dlna::CastlaneSdkDlnaReceiverSessionAdapter;

  explicit ReceiverDLNA(QObject* parent = nullptr);

  void init(Adapter* adapter);
  using ReceiverObject::init;
  bool close() override;
  void clear() override;

  // Whether a controller's URL may be opened: http and https only.
  static bool isPlayableUrl(const QString& url);

 signals:
  void sig_close(CastScreen::CastScreenCloseFlag flag = CastScreen::CastScreenCloseFlag::UserClose);
  void sig_play_loaded(QString url);
  void sig_play_finished();
  void sig_update_media_info(long long duration, long long position, int state);

 public slots:
  void mediaUrl(QString url);
  void mataData(QString title, QString artist, QString albumArtUri);
  void play();
  void pause();
  void stop();
  void seek(double position);
  void finished();
  void MediaOpen(QString url);
  void UpdateMediaInfo(long long duration, long long position, int state);
  void PlayFinished();
  void switchUrl(QString url);

 private:
  // Opens `url` in the file player, or fails it as an open failure when it is not playable.
  void openUrl(const QString& url);

  Adapter* adapter_ = nullptr;  // not owned
};

#endif  // ZEPH_NETWORK_RECEIVER_DLNA_RECEIVER_DLNA_H
