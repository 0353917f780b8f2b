#ifndef ZEPH_MGR_CLIENT_VERSION_STATE_H
#define ZEPH_MGR_CLIENT_VERSION_STATE_H

#include <atomic>

// What the client version check last reported. Until a check has run it says that no update
// is needed and the version is not limited.
class ClientVersionState {
 public:
  static ClientVersionState& instance();

  // 3: this client must be updated before use.
  int updateLevel() const { return updateLevel_; }
  void setUpdateLevel(int level) { updateLevel_ = level; }
  // 1: the client version is limited.
  int versionLimitCode() const { return versionLimitCode_; }
  void setVersionLimitCode(int code) { versionLimitCode_ = code; }

 private:
  std::atomic<int> updateLevel_{0};
  std::atomic<int> versionLimitCode_{0};
};

#endif  // ZEPH_MGR_CLIENT_VERSION_STATE_H
