#include "mgr/net_work_screen_cast_manager.h"

#include "base/log_msg.h"

namespace {
NetWorkScreenCastManager* g_manager = nullptr;  // GUI thread only
}

NetWorkScreenCastManager* NetWorkScreenCastManager::getInstance(QObject* parent) {
  if (g_manager == nullptr) g_manager = new NetWorkScreenCastManager(parent);
  return g_manager;
}

NetWorkScreenCastManager::NetWorkScreenCastManager(QObject* parent) : QObject(parent) {}

NetWorkScreenCastManager::~NetWorkScreenCastManager() {
  if (g_manager == this) g_manager = nullptr;
}

void NetWorkScreenCastManager::init() {
  // No wireless receive listener exists in this build, so it can never start.
  LOG(ERROR) << "Castlane wireless receive permanent listener start failed";
  emit signalWirelessReceiveListenerReady(false);
}

void NetWorkScreenCastManager::stop() {}

void NetWorkScreenCastManager::slot_user_login_changed(User, bool, bool) {
  // No network route holds sessions yet.
}
