#include "mgr/client_version_state.h"

ClientVersionState& ClientVersionState::instance() {
  static ClientVersionState state;
  return state;
}
