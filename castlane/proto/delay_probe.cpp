#include "proto/delay_probe.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace proto {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kShortestRoundTrip{2};
constexpr milliseconds kShortRoundTripBelow{3};

milliseconds WithinDay(milliseconds value) {
  milliseconds rest = value % kOneDay;
  return rest < milliseconds::zero() ? rest + kOneDay : rest;
}

bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Reads one decimal number of at most `max` at `pos`, leaving `pos` after its digits.
bool ReadNumber(std::string_view text, std::size_t& pos, int max, int& value) {
  const char* first = text.data() + pos;
  const char* last = text.data() + text.size();
  if (first == last || *first < '0' || *first > '9') return false;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || value > max) return false;
  pos += static_cast<std::size_t>(end - first);
  return true;
}

}  // namespace

milliseconds LocalTimeOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceEpoch = std::chrono::duration_cast<milliseconds>(now.time_since_epoch());
  const milliseconds fraction = sinceEpoch % std::chrono::seconds(1);
  return std::chrono::hours(local.tm_hour) + std::chrono::minutes(local.tm_min) +
         std::chrono::seconds(local.tm_sec) + fraction;
}

std::string ProbeTimeText(milliseconds timeOfDay) {
  const long long total = WithinDay(timeOfDay).count();
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld:%03lld", total / 3'600'000,
                total / 60'000 % 60, total / 1000 % 60, total % 1000);
  return text;
}

std::optional<milliseconds> ParseProbeTime(std::string_view text) {
  constexpr int kMax[] = {23, 59, 59, 999};
  int parts[4] = {};
  std::size_t pos = 0;
  for (int i = 0; i < 4; ++i) {
    if (i > 0) {
      if (pos >= text.size() || text[pos] != ':') return std::nullopt;
      ++pos;
    }
    if (!ReadNumber(text, pos, kMax[i], parts[i])) return std::nullopt;
  }
  for (; pos < text.size(); ++pos) {
    if (!IsWhiteSpace(text[pos])) return std::nullopt;
  }
  return std::chrono::hours(parts[0]) + std::chrono::minutes(parts[1]) +
         std::chrono::seconds(parts[2]) + milliseconds(parts[3]);
}

milliseconds ProbeDelay(std::string_view echoedText, milliseconds now) {
  milliseconds roundTrip = milliseconds::zero();
  if (const std::optional<milliseconds> sent = ParseProbeTime(echoedText)) {
    const milliseconds arrived = WithinDay(now);
    roundTrip = arrived - *sent;
    if (arrived < *sent) roundTrip += kOneDay;
  }
  if (roundTrip < kShortRoundTripBelow) roundTrip = kShortestRoundTrip;
  return roundTrip / 2;
}

}  // namespace proto
