// How the AirPlay runtime asks the host a question: the provider sink that the service
// installs, and the handler it runs with the host's answer.
#ifndef CASTLANE_AIRPLAY_RUNTIME_AIRPLAY_PROVIDER_SINK_H
#define CASTLANE_AIRPLAY_RUNTIME_AIRPLAY_PROVIDER_SINK_H

#include <cstdint>
#include <functional>
#include <string>

#include "zephcc/zephcc.h"

namespace zephcastlane::ios_airplay {

using ProviderAnswerHandler = std::function<void(const zephcc_provider_result_t&)>;
// (kind, first text, second text, payload, value, answer handler, out request id).
using AirPlayProviderSink = std::function<zephcc_result_e(
    std::uint32_t, const std::string&, const std::string&, const std::string&, std::uint32_t,
    ProviderAnswerHandler, std::uint64_t*)>;

// The answer fields the AirPlay questions read, taken from the host's answer record.
struct ProviderAnswer {
  std::uint32_t result = 0;
  std::uint32_t detailCode = 0;
  std::string text;
  std::string secondText;

  static ProviderAnswer From(const zephcc_provider_result_t& answer);
};

}  // namespace zephcastlane::ios_airplay

#endif  // CASTLANE_AIRPLAY_RUNTIME_AIRPLAY_PROVIDER_SINK_H
