#include "task/update_task.h"

#include "task/replaceable_call.h"

namespace {
ReplaceableCall<CTaskUpdate::VersionCheck> g_check;
}

CTaskUpdate::CTaskUpdate(int modeValue) : mode(modeValue) {}

void CTaskUpdate::setVersionCheck(VersionCheck check) { g_check.set(std::move(check)); }

void CTaskUpdate::run() {
  if (mode == kUpdaterResult) {
    emit sigUpdateVersionCheckResult(true, 0, 0, 0, 0, 0, QString());
    return;
  }
  if (mode != kCheckProgramVersion) return;
  const VersionCheck check = g_check.get();
  const std::optional<AvailableUpdate> update = check ? check() : std::nullopt;
  if (update && update->updateLevel != 0) {
    emit sigUpdateVersionCheckResult(false, update->updateLevel, 0, 0, 0, 0,
                                     update->configContent);
  } else {
    emit sigUpdateVersionCheckResult(false, 0, 0, 0, 0, 0, QString());
  }
}
