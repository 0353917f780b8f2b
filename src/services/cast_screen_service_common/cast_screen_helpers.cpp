#include "services/cast_screen_service_common/cast_screen_helpers.h"

#include "common/error_texts.h"

namespace CastScreen {

namespace {
constexpr int kModuleTagged = 0x1000000;
constexpr int kRemoteAppModule = 11;
}  // namespace

int toDeviceType(int castType) { return castType >= -1 && castType <= 5 ? castType : -1; }

int normalizeRemoteAppCompatibleErrorCode(int code) {
  if (code < kModuleTagged) return code;
  const int plain = code & 0xFFFFFF;
  return plain >= 40000 && plain <= 40013 ? plain : code;
}

QString formatRemoteAppCompatibleErrorCode(int code) {
  if (code < kModuleTagged) return convertErrorCodeToDisplay(code, kRemoteAppModule);
  return QStringLiteral("0x%1").arg(static_cast<uint>(code), 8, 16, QLatin1Char('0'));
}

}  // namespace CastScreen
