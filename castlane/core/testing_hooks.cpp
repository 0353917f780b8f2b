#include <utility>

#include "core/library_frame.h"
#include "core/service_context.h"
#include "core/session_context.h"
#include "zephcc/zephcc_testing.h"

namespace zephcc::core {

zephcc_result_e SetIosAirPlayRuntimeForTesting(
    zephcc_service_t* service,
    std::unique_ptr<zephcc::session::ios_airplay::IosAirPlayPublicRuntime> runtime) {
  if (service == nullptr || runtime == nullptr) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  LibraryFrame frame;
  ServiceContext::FromHandle(service)->ReplaceIosAirPlayRuntime(std::move(runtime));
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e SetDlnaRuntimeForTesting(
    zephcc_service_t* service, std::unique_ptr<zephcc::session::dlna::DlnaPublicRuntime> runtime) {
  if (service == nullptr || runtime == nullptr) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  LibraryFrame frame;
  ServiceContext::FromHandle(service)->ReplaceDlnaRuntime(std::move(runtime));
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e SetRtmpRuntimeForTesting(
    zephcc_service_t* service, std::unique_ptr<zephcastlane::rtmp::RtmpServiceRuntime> runtime) {
  if (service == nullptr || runtime == nullptr) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  LibraryFrame frame;
  ServiceContext::FromHandle(service)->ReplaceRtmpRuntime(std::move(runtime));
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e SetIosWiredRuntimeForTesting(
    zephcc_session_t* session,
    std::unique_ptr<zephcastlane::ios_wired::IosWiredPublicRuntime> runtime) {
  if (session == nullptr || runtime == nullptr) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  LibraryFrame frame;
  SessionContext::FromHandle(session)->ReplaceIosWiredRuntime(std::move(runtime));
  return ZEPHCC_RESULT_OK;
}

}  // namespace zephcc::core
