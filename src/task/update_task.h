// Looks for a new version of the program on a thread of its own.
#pragma once

#include <QString>
#include <QThread>

#include <functional>
#include <optional>

class CTaskUpdate : public QThread {
  Q_OBJECT

 public:
  // Mode 2 checks for a new version of the program; mode 4 reports updater results.
  static constexpr int kCheckProgramVersion = 2;
  static constexpr int kUpdaterResult = 4;

  struct AvailableUpdate {
    int updateLevel = 0;
    QString configContent;
  };
  // One version check: the update that exists, or nothing when the program is current.
  using VersionCheck = std::function<std::optional<AvailableUpdate>()>;

  explicit CTaskUpdate(int mode);
  // The version service's check; tests put a fake in its place. Any thread.
  static void setVersionCheck(VersionCheck check);

 signals:
  void sigUpdateVersionCheckResult(bool isUpdater, int updateLevel, int waitForUpdater,
                                   int updaterCheckUpdate, int download, int autoUpdateFlag,
                                   QString configContent);

 protected:
  void run() override;

 private:
  int mode;
};
