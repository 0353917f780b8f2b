#include "common/breakpad_handler.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <mutex>

#include "base/log_msg.h"
#include "common/crash_launch_plan.h"
#include "common/qbreakpad_http_uploader.h"
#include "config/lang_mgr.h"
#include "main/global_texts.h"

namespace {

// Process-wide state of the crash handler. The plan the signal handler reads is prepared
// from these whenever one of them changes.
struct CrashState {
  std::mutex mutex;
  QString applicationFolder;
  QString applicationName;
  QString dumpFolder;  // empty until a handler is installed
};

CrashState& crashState() {
  static auto* state = new CrashState();  // read until the very end of the process
  return *state;
}

std::mutex g_instanceMutex;
BreakpadHandler* g_instance = nullptr;

QString newLowerCaseUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower(); }

QString runningApplicationFolder() {
  return QCoreApplication::instance() != nullptr ? QCoreApplication::applicationDirPath()
                                                 : QString();
}

QString runningApplicationPath() {
  return QCoreApplication::instance() != nullptr ? QCoreApplication::applicationFilePath()
                                                 : QString();
}

QString reportUrl() { return QString::fromStdWString(CLangMgr::getUrlCrashLog()); }

QStringList dumpFilesIn(const QString& folder) {
  if (folder.isEmpty()) return {};
  return QDir(folder).entryList({QStringLiteral("*.dmp")}, QDir::Files, QDir::Name);
}

// The texts of one launch of the crash report program, logged the way they are used.
struct LaunchValues {
  QString applicationFolder;
  QString applicationName;
  QString programPath;
  QStringList arguments;
};

LaunchValues launchValues(const QString& dumpFolder, const QString& dumpId,
                          const QString& applicationFolder, const QString& applicationName) {
  LaunchValues values;
  values.applicationFolder =
      !applicationFolder.isEmpty() ? applicationFolder : runningApplicationFolder();
  values.applicationName = !applicationName.isEmpty() ? applicationName : runningApplicationPath();
  values.programPath = values.applicationFolder + QLatin1Char('/') +
                       QLatin1String(crash_handling::kReportProgramName);
  const QString uuid = newLowerCaseUuid();
  values.arguments = crash_handling::reportArguments(dumpFolder, dumpId, reportUrl(), uuid,
                                                     g_nativeDeviceConnectionCode.get());
  // The log stream puts one blank after every item.
  const auto line = [](const char* label, const QString& value) {
    LOG(DEBUG) << label << value.toStdString();
  };
  line("appDir", values.applicationFolder);
  line("appName", values.applicationName);
  line("reportBinPath", values.programPath);
  line("reportURL", values.arguments[2]);
  line("pcguid", uuid);
  line("strGuid", uuid);
  line("strAppVersion", values.arguments[4]);
  line("iPcClient", values.arguments[5]);
  line("connectCode", values.arguments[6]);
  line("dump_file_dst_path", dumpFolder);
  return values;
}

// Prepares, while nothing has gone wrong, the dump name and the whole command line of the
// next crash, and hands them to the signal handler.
void prepareCrashLaunch() {
  QString folder, applicationFolder, applicationName;
  {
    std::lock_guard lock(crashState().mutex);
    folder = crashState().dumpFolder;
    applicationFolder = crashState().applicationFolder;
    applicationName = crashState().applicationName;
  }
  if (folder.isEmpty()) return;
  const QString dumpId = newLowerCaseUuid();
  const LaunchValues values = launchValues(folder, dumpId, applicationFolder, applicationName);
  auto plan = std::make_unique<CrashLaunchPlan>();
  plan->dumpFile = (folder + QLatin1Char('/') + dumpId + QStringLiteral(".dmp")).toStdString();
  plan->programPath = values.programPath.toStdString();
  for (std::size_t i = 0; i < CrashLaunchPlan::kArgumentCount; ++i) {
    plan->arguments[i] = values.arguments[static_cast<int>(i)].toStdString();
  }
  publishCrashLaunchPlan(std::move(plan));
}

bool isTraced() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return false;
  return crash_handling::statusShowsTracer(QString::fromLatin1(status.readAll()));
}

// Creates the folder (0700: dumps hold memory) and installs the handler for it.
bool installFor(const QString& folder) {
  if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
    qDebug("Failed to set dump path which not exists: %s", qPrintable(folder));
    return false;
  }
  ::chmod(QFile::encodeName(folder).constData(), 0700);
  {
    std::lock_guard lock(crashState().mutex);
    crashState().dumpFolder = folder;
  }
  installFatalSignalHandlers();
  prepareCrashLaunch();
  return true;
}

}  // namespace

namespace crash_handling {

bool statusShowsTracer(const QString& statusText) {
  for (const QString& line : statusText.split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1String("TracerPid:"))) {
      bool ok = false;
      const int tracer = line.mid(10).trimmed().toInt(&ok);
      return ok && tracer != 0;
    }
  }
  return false;
}

std::optional<QString> resolveDumpFolder(const QString& dumpPath,
                                         const QString& applicationFolder) {
  if (QDir::isAbsolutePath(dumpPath)) return QDir::cleanPath(dumpPath);
  if (applicationFolder.isEmpty()) return std::nullopt;
  return QDir::cleanPath(applicationFolder + QLatin1Char('/') + dumpPath);
}

QStringList reportArguments(const QString& dumpFolder, const QString& dumpId,
                            const QString& url, const QString& uuid,
                            const QString& connectionCode) {
  return {dumpFolder, dumpId, url, uuid, QString::fromLatin1(kApplicationVersion),
          QString::fromLatin1(kClientType), connectionCode};
}

}  // namespace crash_handling

// --- process-wide set-up ---

void BreakpadHandler::SetupBreakPadAtProcessStart(const QString& dumpPath,
                                                  const QString& applicationFolder,
                                                  const QString& applicationName) {
  {
    std::lock_guard lock(crashState().mutex);
    crashState().applicationFolder = applicationFolder;
    crashState().applicationName = applicationName;
  }
  if (isTraced()) {
    qInfo("Debugger attached, skip Breakpad exception handler installation.");
    return;
  }
  const auto folder = crash_handling::resolveDumpFolder(dumpPath, applicationFolder);
  if (!folder) {
    qDebug("Failed to set relative dump path before application path is available: %s",
           qPrintable(dumpPath));
    return;
  }
  installFor(*folder);
}

void BreakpadHandler::SetApplicationPaths(const QString& applicationFolder,
                                          const QString& applicationName) {
  {
    std::lock_guard lock(crashState().mutex);
    crashState().applicationFolder = applicationFolder;
    crashState().applicationName = applicationName;
  }
  prepareCrashLaunch();
}

void setNativeDeviceConnectionCode(const QString& code) {
  g_nativeDeviceConnectionCode.set(code);
  prepareCrashLaunch();
}

// --- the instance ---

BreakpadHandler::BreakpadHandler() {
  std::lock_guard lock(g_instanceMutex);
  g_instance = this;
}

BreakpadHandler::~BreakpadHandler() {
  std::lock_guard lock(g_instanceMutex);
  if (g_instance == this) g_instance = nullptr;
}

BreakpadHandler* BreakpadHandler::GetInstance() {
  static std::once_flag once;
  static BreakpadHandler* instance = nullptr;
  std::call_once(once, [] { instance = new BreakpadHandler(); });
  return instance;
}

void BreakpadHandler::SetupBreakPad(const QString& dumpPath) {
  if (isTraced()) {
    qInfo("Debugger attached, skip Breakpad exception handler installation.");
    return;
  }
  QString applicationFolder;
  {
    std::lock_guard lock(crashState().mutex);
    applicationFolder = crashState().applicationFolder;
  }
  if (applicationFolder.isEmpty()) applicationFolder = runningApplicationFolder();
  const auto folder = crash_handling::resolveDumpFolder(dumpPath, applicationFolder);
  if (!folder) {
    qDebug("Failed to set relative dump path before application path is available: %s",
           qPrintable(dumpPath));
    return;
  }
  qDebug() << "SetupBreakPad" << dumpPath << *folder;
  if (installFor(*folder)) dumpFolder_ = *folder;
}

QString BreakpadHandler::GetBreakPadDumpPath() const { return dumpFolder_; }

void BreakpadHandler::setUploadUrl(const QUrl& url) {
  if (url.isValid() && !url.isEmpty()) uploadUrl_ = url;
}

QString BreakpadHandler::uploadUrl() const { return uploadUrl_.toString(); }

QStringList BreakpadHandler::GetDumpFileList() const { return dumpFilesIn(dumpFolder_); }

bool BreakpadHandler::IsHadCrashedDumpFiles() const { return !GetDumpFileList().isEmpty(); }

void BreakpadHandler::DeleteAllOfTheDumpFiles() {
  const QDir folder(dumpFolder_);
  for (const QString& name : GetDumpFileList()) QFile::remove(folder.filePath(name));
}

void BreakpadHandler::UploadDumpsFiles(const QStringList& names) {
  const QDir folder(dumpFolder_);
  for (const QString& name : names) {
    qDebug() << "Sending " << name;
    auto* uploader = new QBreakpadHttpUploader(uploadUrl_, this);
    // Each uploader goes once its answer is in.
    connect(uploader, &QBreakpadHttpUploader::finished, uploader, &QObject::deleteLater);
    uploader->uploadDump(folder.filePath(name));
  }
}

void BreakpadHandler::CallOnCrash(bool succeeded, const QString& dumpFolder,
                                  const QString& dumpId) {
  emit onCrash(succeeded, dumpFolder, dumpId);
}

// --- called directly (the signal handler uses the prepared plan instead) ---

bool DumpCallback(const QString& dumpFolder, const QString& dumpId, void*, bool succeeded) {
  BreakpadHandler* instance = nullptr;
  {
    std::lock_guard lock(g_instanceMutex);
    instance = g_instance;
  }
  if (instance != nullptr) instance->CallOnCrash(succeeded, dumpFolder, dumpId);
  if (succeeded) AfterWirteDumpFile(dumpFolder, dumpId);
  return succeeded;
}

void AfterWirteDumpFile(const QString& dumpFolder, const QString& dumpId) {
  QString storedFolder, applicationFolder, applicationName;
  {
    std::lock_guard lock(crashState().mutex);
    storedFolder = crashState().dumpFolder;
    applicationFolder = crashState().applicationFolder;
    applicationName = crashState().applicationName;
  }
  if (dumpFilesIn(storedFolder).isEmpty()) {
    LOG(DEBUG) << "AfterWirteDumpFile" << "崩溃目录没有dump文件";
    return;
  }
  const LaunchValues values = launchValues(dumpFolder, dumpId, applicationFolder, applicationName);
  LOG(DEBUG) << "AfterWirteDumpFile" << "execl";
  std::array<QByteArray, CrashLaunchPlan::kArgumentCount> texts;
  std::array<char*, CrashLaunchPlan::kArgumentCount + 1> argv{};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = values.arguments[static_cast<int>(i)].toUtf8();
    argv[i] = texts[i].data();
  }
  const QByteArray program = QFile::encodeName(values.programPath);
  const pid_t child = ::fork();
  if (child < 0) {
    LOG(DEBUG) << "AfterWirteDumpFile" << "fork 子进程失败";
    return;
  }
  if (child == 0) {
    ::execv(program.constData(), argv.data());
    ::_exit(127);
  }
}

bool ShowDir(const QString& path) {
  if (path.isEmpty()) {
    qWarning() << "文件夹路径为空";
    return false;
  }
  const QFileInfo folder(path);
  if (!folder.exists() || !folder.isDir()) {
    qWarning() << "文件夹不存在:" << path;
    return false;
  }
  const bool opened =
      QDesktopServices::openUrl(QUrl::fromLocalFile(folder.absoluteFilePath()));
  if (!opened) qWarning() << "无法打开文件夹:" << path;
  return opened;
}
