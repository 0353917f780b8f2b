#include "camera_extension/process_runner.h"

#include <QObject>
#include <QProcess>

namespace camera_extension {

QProcessRunner::QProcessRunner() = default;

QProcessRunner::~QProcessRunner() {
  if (process) {
    process->disconnect();
    process->kill();
    process->waitForFinished(1000);
  }
}

void QProcessRunner::start(const QString &program, const QStringList &arguments,
                           Finished done) {
  // One run at a time; the extension refuses a second request while one is under way.
  if (process) {
    done(false);
    return;
  }
  process = std::make_unique<QProcess>();
  QProcess *running = process.get();
  auto report = [this, done](bool succeeded) {
    if (!process) return;
    // Ends the QProcess after its signal handlers have returned.
    process.release()->deleteLater();
    done(succeeded);
  };
  QObject::connect(running, &QProcess::finished, running,
                   [report](int exitCode, QProcess::ExitStatus status) {
                     report(status == QProcess::NormalExit && exitCode == 0);
                   });
  QObject::connect(running, &QProcess::errorOccurred, running,
                   [report](QProcess::ProcessError error) {
                     if (error == QProcess::FailedToStart) report(false);
                   });
  running->setProcessChannelMode(QProcess::ForwardedChannels);
  running->start(program, arguments);
}

}  // namespace camera_extension
