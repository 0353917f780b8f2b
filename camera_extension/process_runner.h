// Runs a program with an argument list (no shell) and reports how it ended, on the thread
// that started it. Tests replace it with a fake.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QProcess;

namespace camera_extension {

class ProcessRunner {
 public:
  // True when the program ran and exited with 0.
  using Finished = std::function<void(bool succeeded)>;

  virtual ~ProcessRunner() = default;
  virtual void start(const QString &program, const QStringList &arguments, Finished done) = 0;
};

// The real runner: one QProcess per run, destroyed when it has ended. Needs an event loop.
class QProcessRunner : public ProcessRunner {
 public:
  QProcessRunner();
  ~QProcessRunner() override;
  void start(const QString &program, const QStringList &arguments, Finished done) override;

 private:
  std::unique_ptr<QProcess> process;
};

}  // namespace camera_extension
