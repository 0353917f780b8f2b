// The messaging connection's state as the rest of the program reads it.
#pragma once

#include <atomic>

// True while the MQTT connection is up.
extern std::atomic<bool> g_MqttOnline;
// The code of the last connection error; 0 once connected.
extern std::atomic<int> g_MqttError;
