#ifndef CASTLANE_PROTO_DELAY_PROBE_H
#define CASTLANE_PROTO_DELAY_PROBE_H

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// The delay probe of a remote session: the host sends its local time of day as text in
// TestDelayNew, the client echoes the text unchanged, and the host halves the round trip.
namespace proto {

inline constexpr std::chrono::milliseconds kOneDay{86'400'000};

// The local time of day now, in milliseconds since midnight.
std::chrono::milliseconds LocalTimeOfDay();

// "HH:MM:SS:mmm" (09:05:03:007), zero-padded, of a time of day taken modulo one day.
std::string ProbeTimeText(std::chrono::milliseconds timeOfDay);

// The time of day that a probe text names: four decimal numbers separated by colons, hours
// 0-23, minutes and seconds 0-59, milliseconds 0-999, with nothing but white space after them.
std::optional<std::chrono::milliseconds> ParseProbeTime(std::string_view text);

// The one-way delay that an echoed probe text gives when it comes back at time of day `now`.
// The round trip is now minus the probe time, a day later when now is smaller (the probe went
// out before midnight), and 0 when the text does not parse. The delay is half the round trip,
// rounded down, with a round trip under 3 ms counted as 2 ms: never less than 1 ms.
std::chrono::milliseconds ProbeDelay(std::string_view echoedText, std::chrono::milliseconds now);

}  // namespace proto

#endif  // CASTLANE_PROTO_DELAY_PROBE_H
