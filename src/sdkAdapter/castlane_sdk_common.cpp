#include "sdkAdapter/castlane_sdk_common.h"

namespace castlane_sdk {

QString resultMessageText(decltype(&zephcc_result_message) resultMessage, zephcc_result_e result) {
  const char* text = resultMessage ? resultMessage(result) : nullptr;
  if (text != nullptr && text[0] != '\0') return QString::fromUtf8(text);
  return QStringLiteral("Castlane result %1").arg(static_cast<int>(result));
}

int lastAppCompatibleCode(decltype(&zephcc_service_get_last_error) getLastError, zephcc_service_t* service) {
  if (service == nullptr || !getLastError) return 0;
  zephcc_error_info_t error{};
  error.size = 48;
  return getLastError(service, &error) == ZEPHCC_RESULT_OK ? static_cast<int>(error.detail_code) : 0;
}

int qualityIdForLevel(int level) { return level >= 1 && level <= 3 ? level * 10 + 10 : 10; }

int fpsIdForLevel(int level) { return level == 1 ? 30 : level == 2 ? 60 : 25; }

}  // namespace castlane_sdk
