#include "network/mqtt_state.h"

std::atomic<bool> g_MqttOnline{false};
std::atomic<int> g_MqttError{0};
