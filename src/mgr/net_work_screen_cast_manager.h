#ifndef ZEPH_MGR_NET_WORK_SCREEN_CAST_MANAGER_H
#define ZEPH_MGR_NET_WORK_SCREEN_CAST_MANAGER_H

#include <QObject>

#include <functional>

#include "device/remote_device.h"
#include "proto/internal.pb.h"
#include "user/user.h"

// The network cast manager: starts the network routes and the permanent wireless receive
// listener, and passes the consent requests of incoming network casts on. The wireless
// receive listener is not part of the program yet, so init() reports it as not ready and the
// network part of the start-up stays waiting. A GUI-thread object.
class NetWorkScreenCastManager : public QObject {
  Q_OBJECT

 public:
  using ConsentAnswer = std::function<void(proto::internal::RequestResult)>;

  // The one manager, created on the first call with `parent` (which then owns it).
  static NetWorkScreenCastManager* getInstance(QObject* parent = nullptr);
  ~NetWorkScreenCastManager() override;

  // Starts the routes and the wireless receive listener; the outcome arrives as
  // signalWirelessReceiveListenerReady.
  void init();
  void stop();

 signals:
  // True once the listener listens on a non-zero port; false when it could not start.
  void signalWirelessReceiveListenerReady(bool ready);
  // An incoming network cast waits for the user's consent; `answer` is called at most once.
  void signalAuthenticationTrustMessage(CRemoteDevice device, proto::internal::RequestEvent event,
                                        ConsentAnswer answer);
  // Connection states of incoming connections.
  void sig_connect_state(int state);

 public slots:
  // Every logout closes the network routes' sessions; a login changes nothing.
  void slot_user_login_changed(User user, bool loggedIn, bool quitting);

 private:
  explicit NetWorkScreenCastManager(QObject* parent);
};

#endif  // ZEPH_MGR_NET_WORK_SCREEN_CAST_MANAGER_H
