#ifndef ZEPH_MGR_VIDEO_EDIT_MANAGER_H
#define ZEPH_MGR_VIDEO_EDIT_MANAGER_H

#include <QObject>

// Launches the outside video editor and keeps its local message channel. No editor ships
// with this build, so it never runs: nothing is sent and nothing needs closing.
class CVideoEditManager : public QObject {
  Q_OBJECT

 public:
  explicit CVideoEditManager(QObject* parent = nullptr);

  // True while the editor process runs.
  bool isRunning() const { return false; }
  // Sends the login state and user id to the running editor over its channel.
  void syncHostContext() {}
  // Asks the running editor to quit.
  void closeAsync(bool) {}
};

#endif  // ZEPH_MGR_VIDEO_EDIT_MANAGER_H
