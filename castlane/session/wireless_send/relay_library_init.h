#ifndef CASTLANE_SESSION_WIRELESS_SEND_RELAY_LIBRARY_INIT_H
#define CASTLANE_SESSION_WIRELESS_SEND_RELAY_LIBRARY_INIT_H

#include <cstdint>

#include "zephcc/zephcc.h"

// One initialisation of the relay connection client per process.
namespace zephcc::session::wireless_send {

// Under a process-wide mutex: the first call builds {"isdebug":bool,"appName":text,"log_dir":text}
// and calls the relay client's lib_init; a result of 1 or more is kept with the three values and
// written to *protocol_version, 0 returned; below 1 gives 100 (a later call tries again). Later
// calls with the same three values write the kept result and return 0; different values give 7.
// A null protocol_version gives 1; otherwise it is set to 0 first. The record's size and flag
// range are checked by the export.
zephcc_result_e InitializeRelayLibrary(const zephcc_relay_library_config_t& config,
                                       int32_t* protocol_version);

// Initialises with the built-in defaults unless already initialised (the wireless send
// providers call it before every relay operation).
zephcc_result_e EnsureRelayLibraryInitialized(int32_t* protocol_version);

// The relay client's lib_init entry point: one NUL-terminated JSON text in, an int32 out.
using RelayLibInitFunction = int32_t (*)(const char* json);

// Until the relay connection client is part of the library, lib_init answers 0 (refused), so the
// initialisation gives 100. The relay client issue installs its entry point here; tests install
// their own. Returns the previous function.
RelayLibInitFunction SetRelayLibInitFunction(RelayLibInitFunction function);

// Forgets an earlier successful initialisation (tests only).
void ResetRelayLibraryForTesting();

}  // namespace zephcc::session::wireless_send

#endif  // CASTLANE_SESSION_WIRELESS_SEND_RELAY_LIBRARY_INIT_H
