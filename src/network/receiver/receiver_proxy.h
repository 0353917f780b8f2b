#ifndef ZEPH_NETWORK_RECEIVER_RECEIVER_PROXY_H
#define ZEPH_NETWORK_RECEIVER_RECEIVER_PROXY_H

#include <QObject>
#include <QThread>

#include <memory>

// The part of a receiver that takes the route's packets on a thread of its own. The route's
// packet signals reach it through blocking queued connections, so the emitting thread waits
// until the packet has been handed to the media process and packets never pile up.
class ReceiverProxy : public QObject {
  Q_OBJECT

 public:
  ReceiverProxy();
  // Stops the thread first: a packet still queued is dropped and its sender released.
  ~ReceiverProxy() override;

  // Moves the proxy onto its thread and starts it with the caller's priority.
  void start();
  // Ends the thread's event loop and waits for it.
  void stop();
  QThread* proxyThread() const { return thread_.get(); }

 public slots:
  void onStarted() {}

 private:
  std::unique_ptr<QThread> thread_;
};

#endif  // ZEPH_NETWORK_RECEIVER_RECEIVER_PROXY_H
