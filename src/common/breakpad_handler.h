#ifndef ZEPH_COMMON_BREAKPAD_HANDLER_H
#define ZEPH_COMMON_BREAKPAD_HANDLER_H

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include "main/client_version.h"

// Crash handling: when the program crashes, a small dump is written into the crash folder
// and the crash report uploader starts with seven arguments while the program dies. Dumps
// left behind can be listed, uploaded and deleted.
class BreakpadHandler : public QObject {
  Q_OBJECT

 public:
  // Installs the process-wide handler for `dumpPath` (relative paths go under the
  // application folder). Called first thing in main.
  static void SetupBreakPadAtProcessStart(const QString& dumpPath, const QString& applicationFolder,
                                          const QString& applicationName);
  static BreakpadHandler* GetInstance();
  static void SetApplicationPaths(const QString& applicationFolder, const QString& applicationName);

  void SetupBreakPad(const QString& dumpPath);
  QString GetBreakPadDumpPath() const;
  void setUploadUrl(const QUrl& url);
  QString uploadUrl() const;
  QStringList GetDumpFileList() const;
  bool IsHadCrashedDumpFiles() const;
  void DeleteAllOfTheDumpFiles();
  void UploadDumpsFiles(const QStringList& names);
  void CallOnCrash(bool succeeded, const QString& dumpFolder, const QString& dumpId);

 signals:
  void onCrash(bool succeeded, QString dumpFolder, QString dumpId);

 private:
  BreakpadHandler();
  ~BreakpadHandler() override;

  QString dumpFolder_;
  QUrl uploadUrl_;
};

// The callback the crash writer reports a dump through: tells the instance, starts the
// crash report program when the dump was written, and answers the success flag.
bool DumpCallback(const QString& dumpFolder, const QString& dumpId, void* context,
                  bool succeeded);
// Starts the crash report program for a dump in the stored dump folder.
void AfterWirteDumpFile(const QString& dumpFolder, const QString& dumpId);
// Opens a folder in the desktop's file browser.
bool ShowDir(const QString& path);

// Stores this machine's connection code and prepares the crash arguments again with it.
void setNativeDeviceConnectionCode(const QString& code);

namespace crash_handling {

// The values the crash report program gets, in order.
inline constexpr const char* kApplicationVersion = ::kClientVersion;
inline constexpr char kClientType[] = "69";
inline constexpr char kReportProgramName[] = "Faultpost";

// True when the "TracerPid:" line of a /proc/<pid>/status text names a tracer.
bool statusShowsTracer(const QString& statusText);
// Where dumps go: an absolute path as it is, a relative one under the application folder;
// nothing for a relative path while no application folder is known.
std::optional<QString> resolveDumpFolder(const QString& dumpPath, const QString& applicationFolder);
// The seven arguments of the crash report program.
QStringList reportArguments(const QString& dumpFolder, const QString& dumpId,
                            const QString& reportUrl, const QString& uuid,
                            const QString& connectionCode);

}  // namespace crash_handling

#endif  // ZEPH_COMMON_BREAKPAD_HANDLER_H
