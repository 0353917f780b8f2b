#ifndef ZEPH_COMMON_WORKER_THREAD_H
#define ZEPH_COMMON_WORKER_THREAD_H

#include <QThread>

#include <functional>
#include <memory>

class WorkerThreadPrivate;

// A background thread that runs the tasks it is handed one after another, in the order
// given. It starts on the first task and runs until waitForDone; tasks queued before the
// stop still run, and a task handed over after it starts the thread again.
class WorkerThread : public QThread {
  Q_OBJECT

 public:
  explicit WorkerThread(QObject* parent = nullptr);
  // Waits for the queued tasks to run and the thread to end.
  ~WorkerThread() override;

  // Queues `task`, starting the thread when it does not run. With `wait`, returns once the
  // task has run (or was dropped by clearTask). Called on the worker thread itself, runs the
  // task at once instead (an empty task then throws std::bad_function_call).
  void runOnWorkerThread(std::function<void()> task, bool wait);
  // Tasks queued and not yet taken; the one running is not counted.
  int waitingTasks() const;
  // Drops every queued task; the one running finishes.
  void clearTask();
  // Lets the queued tasks run, then ends the thread; returns once it has ended.
  void waitForDone();

 protected:
  void run() override;

 private:
  void ensureRunning();

  std::shared_ptr<WorkerThreadPrivate> d_;
};

#endif  // ZEPH_COMMON_WORKER_THREAD_H
