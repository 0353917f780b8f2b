// Decides whether an incoming network cast starts at once, is refused, or is put to the
// local user, by the consent mode and the trusted-user list.
#pragma once

#include <QObject>

#include <functional>

#include "device/remote_device.h"
#include "proto/internal.pb.h"

class MainWindowCastAuthController : public QObject {
  Q_OBJECT

 public:
  using Answer = std::function<void(proto::internal::RequestResult)>;

  explicit MainWindowCastAuthController(QObject* parent);

  // Answers `answer` at once or opens the consent prompt, which answers later; returns
  // without waiting either way. GUI thread.
  void slot_netScreenCastAuthTrustMessage(CRemoteDevice device, proto::internal::RequestEvent event,
                                          Answer answer);
};
