#ifndef ZEPH_MGR_PROVIDER_THREAD_H
#define ZEPH_MGR_PROVIDER_THREAD_H

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>

// A named thread that runs closures handed to its dispatcher, in order. A route adapter sends
// its answers to the library from here, off the GUI thread.
class ProviderThread {
 public:
  using Dispatcher = std::function<void(std::function<void()>)>;

  explicit ProviderThread(const QString& name);
  ~ProviderThread();  // stops and joins

  ProviderThread(const ProviderThread&) = delete;
  ProviderThread& operator=(const ProviderThread&) = delete;

  // Starts the thread; a second call does nothing.
  void start();
  // Ends the thread and joins it; closures still queued, and later ones, are dropped.
  void stop();
  bool isRunning() const { return thread_.isRunning(); }
  // Queues closures to the thread; valid while this object lives.
  Dispatcher dispatcher() const;

 private:
  QThread thread_;
  std::unique_ptr<QObject> target_;  // lives on thread_ while it runs
};

#endif  // ZEPH_MGR_PROVIDER_THREAD_H
