// Program entry of ZephLumiray.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QPointer>
#include <QScreen>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

#include "UI/mainWindow/main_window.h"
#include "UI/settings/dialog_settings_v2.h"
#include "base/command_line.h"
#include "base/log_msg.h"
#include "base/logger.h"
#include "base/state_directory.h"
#include "base/sys_info.h"
#include "common/breakpad_handler.h"
#include "common/curl_wrapper.h"
#include "common/lumiray_service_controller.h"
#include "common/start_at_login.h"
#include "controlUI/message_box_exs.h"
#include "config/lang_mgr.h"
#include "config/settings.h"
#include "config/translations.h"
#include "main/aac_decoder_check.h"
#include "main/client_version.h"
#include "main/global_texts.h"
#include "main/single_instance.h"
#include "main/web_engine_flags.h"
#include "mgr/media/media_manager.h"
#include "mgr/wired_cast_screen_maneger.h"
#include "vidora/vidora_library.h"
#include "zephcc/zephcc.h"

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

// Starts the program's own copy of the logger (libCastlane keeps its own, stopped, copy) and
// points the relay part of the cast connection library at the same folder.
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
  zephcc_relay_library_config_t relay{};
  relay.size = sizeof(relay);
  relay.debug = Settings::instance()->isDevelopBuild() ? 1 : 0;
  relay.app_name = kApplicationName;
  relay.log_dir = settings.logDir.c_str();
  int32_t relayVersion = 0;
  const zephcc_result_e configured = zephcc_configure_relay_library(&relay, &relayVersion);
  if (configured != ZEPHCC_RESULT_OK) {
    LOG(WARNING) << "the relay library could not be configured:" << zephcc_result_message(configured);
  }
}

void setWebEngineFlags() {
  const bool root = ::geteuid() == 0;
  const std::string flags = webEngineChromiumFlags(std::getenv("QTWEBENGINE_CHROMIUM_FLAGS"), root);
  if (root) {
    std::printf("ZephLumiray: running as root; web pages run without Chromium's sandbox\n");
  }
  if (!flags.empty()) ::setenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str(), 1);
}

// The user's runtime folder (the single-instance lock and socket live there).
QString runtimeFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  return folder;
}

// Tells the user something in the message box and waits until it closes.
void tellUser(const QString& text) {
  constexpr unsigned int kErrorStyle = 0x03000001;  // error icon, icon layout
  constexpr unsigned int kAcknowledgeButton = 8;
  QMessageBoxExs::create(nullptr, text, CLangMgr::getToolsName(), kErrorStyle, kAcknowledgeButton,
                         QObject::tr("确定"), QString(), QString());
}

// The program's own environment of the main window: the wired routes and the quit.
MainWindow::Environment programEnvironment(WiredCastScreenManeger& wired) {
  MainWindow::Environment environment;
  environment.startWiredCast = [&wired] { wired.init(); };
  environment.stopWiredCast = [&wired] { wired.stop(); };
  environment.wiredUserLoginChanged = [&wired](const User& user, bool loggedIn, bool quitting) {
    wired.slot_user_login_changed(user, loggedIn, quitting);
  };
  environment.quitApplication = [] { QApplication::quit(); };
  environment.showSettingsDialog = [] {
    // One settings dialog at a time: a second request raises the open one.
    static QPointer<CDialogSettingsV2> open;
    if (open) {
      open->raise();
      open->activateWindow();
      return;
    }
    CDialogSettingsV2 dialog(MainWindow::getMainWindow(), CDialogSettingsV2::AccountSecurityPage,
                             QString());
    open = &dialog;
    dialog.exec();
  };
  return environment;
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

// The application's font and its one style sheet: the common rules, then the language's.
void configApplicationGuiInfo(QApplication& app) {
  QFont font(CLangMgr::getFontFamily());
  font.setPixelSize(12);
  font.setWeight(QFont::Normal);
  QApplication::setFont(font);
  QFile common(QStringLiteral(":/qss/res/qss/default.css"));
  if (!common.open(QIODevice::ReadOnly)) return;
  QString styleSheet = QString::fromUtf8(common.readAll());
  QFile language(QStringLiteral(":/qss/res/qss/cn.css"));
  if (language.open(QIODevice::ReadOnly)) styleSheet += QString::fromUtf8(language.readAll());
  app.setStyleSheet(styleSheet);
}

int main(int argc, char* argv[]) {
  setUpCrashHandling();
  base::CommandLine::init(argc, argv);
  if (const auto exitCode = runServiceSwitch(*base::CommandLine::forCurrentProcess())) {
    return *exitCode;
  }
  // The signals are caught from here on; the event loop acts on them once it runs.
  const bool signalPipeReady = ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signal_pipe) == 0;
  if (signalPipeReady) {
    std::signal(SIGINT, onTerminationSignal);
    std::signal(SIGTERM, onTerminationSignal);
  }
  chooseHeadlessPlatformWhenNoDisplay();
  setWebEngineFlags();
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
  QApplication::setOrganizationDomain(QStringLiteral("corvale.com"));
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromLatin1(kApplicationName));
  QApplication::setApplicationVersion(QString::fromLatin1(kClientVersion));
  // Ctrl+C and SIGTERM end the program from the event loop: through the window's quit once it
  // exists, else at once. A signal that came before the application is read now.
  QPointer<MainWindow> shownWindow;
  if (signalPipeReady) {
    auto* notifier = new QSocketNotifier(g_signal_pipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&shownWindow] {
      char byte = 0;
      [[maybe_unused]] auto read = ::read(g_signal_pipe[0], &byte, 1);
      std::printf("ZephLumiray: stopping\n");
      std::fflush(stdout);
      if (shownWindow != nullptr) {
        shownWindow->slotQuitApp(false);
      } else {
        QApplication::quit();
      }
    });
  }
  CTranslations::instance()->reloadTranslator();

  SingleInstance instance(runtimeFolder(), QString::fromLatin1(kApplicationName));
  if (!instance.claimOrHandOver(QApplication::arguments())) {
    std::printf("ZephLumiray: already running; the running program takes over\n");
    return 0;
  }

  startLogging();
  // The media manager is made here, on the GUI thread, where it lives.
  MediaManager::getInstance();
  MediaManager::processPriority();
  configApplicationGuiInfo(app);
  curlwrapper::GlobalInit();
  loadGlobalTextsFromResources();
  if (!aacDecoderAvailable()) {
    tellUser(QObject::tr("音频解码器初始化失败，请重新安装%1").arg(CLangMgr::getToolsName()));
    curlwrapper::GlobalCleanup();
    return 1;
  }
  LM_Initialize(0);
  taskScheduleAutoStart(Settings::instance()->getBaseSettingAutoStart(), false);

  int result = 0;
  {
    // One wired cast manager for the whole program: the media manager's route entries are
    // connected to it; the window starts it one second after start and stops it at the close.
    WiredCastScreenManeger& wired = *WiredCastScreenManeger::getInstance();
    MainWindow window(programEnvironment(wired));
    shownWindow = &window;
    QObject::connect(&instance, &SingleInstance::messageReceived, &window,
                     [&window] { window.slotTrayIconActivated(QSystemTrayIcon::Trigger); });
    if (QScreen* screen = QApplication::primaryScreen()) {
      window.move(screen->availableGeometry().center() - window.rect().center());
    }
    window.show();
    window.showGuidePage();

    std::printf("ZephLumiray: running; press Ctrl+C to stop\n");
    std::fflush(stdout);
    result = QApplication::exec();
    LM_Terminate();
  }
  curlwrapper::GlobalCleanup();
  return result;
}
