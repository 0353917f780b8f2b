#ifndef ZEPH_TESTS_ROUTE_ADAPTERS_RTMP_EVENTS_H
#define ZEPH_TESTS_ROUTE_ADAPTERS_RTMP_EVENTS_H

// RTMP events as the library lays them out, for scripted sequences.

#include <QCoreApplication>

#include <cstdlib>

#include "testsupport/loopback_services.h"

#include "sdkAdapter/rtmp/castlane_sdk_rtmp_api.h"
#include "zephcc/zephcc.h"

namespace rtmp_test {

inline zephcc_event_t rtmpEvent(uint32_t kind, const char* session = nullptr, uint64_t sessionGeneration = 0,
                                uint64_t serviceGeneration = 1) {
  zephcc_event_t event{};
  event.size = sizeof(event);
  event.type = kind == 10 ? ZEPHCC_EVENT_MEDIA_PACKET : ZEPHCC_EVENT_STATE;
  event.route = ZEPHCC_ROUTE_RTMP;
  event.session_key = session;
  event.rtmp.size = 176;
  event.rtmp.fact_kind = kind;
  event.rtmp.service_generation = serviceGeneration;
  event.rtmp.session_generation = sessionGeneration;
  event.rtmp.packet.size = 72;
  return event;
}


// One application object for the whole test program. The program's files (settings, the iOS
// wired route log) go to a private home that lives as long as the test program.
inline QCoreApplication& application() {
  static zeph::testing::TemporaryFolder home;
  static const bool homeSet = [] {
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
      ::setenv(variable, (home.path() / variable).c_str(), 1);
    }
    return true;
  }();
  (void)homeSet;
  static int argc = 1;
  static char name[] = "route_adapter_tests";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  return app;
}

}  // namespace rtmp_test

#endif  // ZEPH_TESTS_ROUTE_ADAPTERS_RTMP_EVENTS_H
