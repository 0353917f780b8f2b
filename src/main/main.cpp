// Program entry of ZephLumiray.
#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Self-pipe that turns SIGINT/SIGTERM into a quit of the event loop.
int g_signal_pipe[2] = {-1, -1};

void onTerminationSignal(int) {
  const char byte = 1;
  [[maybe_unused]] auto written = ::write(g_signal_pipe[1], &byte, 1);
}

void chooseHeadlessPlatformWhenNoDisplay() {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr && std::getenv("DISPLAY") == nullptr &&
      std::getenv("WAYLAND_DISPLAY") == nullptr) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::printf("ZephLumiray: no display found, running on the offscreen platform\n");
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  chooseHeadlessPlatformWhenNoDisplay();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("ZephLumiray"));
  QApplication::setOrganizationDomain(QStringLiteral("corvale.com"));

  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signal_pipe) == 0) {
    auto* notifier = new QSocketNotifier(g_signal_pipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
      std::printf("ZephLumiray: stopping\n");
      QApplication::quit();
    });
    std::signal(SIGINT, onTerminationSignal);
    std::signal(SIGTERM, onTerminationSignal);
  }

  std::printf("ZephLumiray: running; press Ctrl+C to stop\n");
  std::fflush(stdout);
  return QApplication::exec();
}
