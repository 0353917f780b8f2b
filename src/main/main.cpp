// Program entry of ZephLumiray.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

#include "base/command_line.h"
#include "base/logger.h"
#include "base/state_directory.h"
#include "base/sys_info.h"
#include "common/breakpad_handler.h"
#include "common/curl_wrapper.h"
#include "common/lumiray_service_controller.h"
#include "main/global_texts.h"

namespace {

constexpr char kApplicationName[] = "ZephLumiray";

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

// Starts the program's own copy of the logger (libCastlane keeps its own, stopped, copy).
void startLogging() {
  base::LoggerSettings settings;
  settings.logOutFlags = base::LoggerTarget::FileAndConsole;
  settings.minLogLevel = base::LS_WARNING;
  settings.logDir = (base::userStateDirectory() / kApplicationName / "log").string();
  settings.autoCreate = true;
  base::Logger::instance().startLog(settings);

  // The logger names its file itself; only a missing file needs saying here.
  if (base::Logger::instance().logFilePath().empty()) {
    std::printf("ZephLumiray: no log file could be opened in %s; logging to the console only\n",
                settings.logDir.c_str());
  }
}

// Crash dumps go to "ZephLumiray/crashs" in the user's download folder.
void setUpCrashHandling() {
  const QString executable =
      QString::fromStdString(base::SysInfo::getCurProcessPath().string());
  const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  BreakpadHandler::SetupBreakPadAtProcessStart(
      QDir::cleanPath(downloads + QStringLiteral("/ZephLumiray/crashs")),
      QFileInfo(executable).absolutePath(), executable);
}

// The device-management service switches: the call's answer is the exit code (0 true).
std::optional<int> runServiceSwitch(const base::CommandLine& commandLine) {
  if (commandLine.hasSwitch(u"start-service") || commandLine.hasSwitch(u"startservice")) {
    return LumirayServiceController::installAndStartFromApplicationDir() ? 0 : 1;
  }
  if (commandLine.hasSwitch(u"stop-service") || commandLine.hasSwitch(u"stopservice")) {
    return LumirayServiceController::stopAndUninstall() ? 0 : 1;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
  setUpCrashHandling();
  base::CommandLine::init(argc, argv);
  if (const auto exitCode = runServiceSwitch(*base::CommandLine::forCurrentProcess())) {
    return *exitCode;
  }
  chooseHeadlessPlatformWhenNoDisplay();
  startLogging();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(kApplicationName));
  QApplication::setOrganizationDomain(QStringLiteral("corvale.com"));
  QApplication::setApplicationVersion(QString::fromLatin1(crash_handling::kApplicationVersion));
  curlwrapper::GlobalInit();
  loadGlobalTextsFromResources();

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
  const int result = QApplication::exec();
  curlwrapper::GlobalCleanup();
  return result;
}
