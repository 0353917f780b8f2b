#include "airplay/runtime/airplay_provider_sink.h"

#include <cstddef>

namespace zephcastlane::ios_airplay {
namespace {

// A record this long carries `second_text`; a shorter one ends before it.
constexpr std::uint32_t kSizeWithSecondText = offsetof(zephcc_provider_result_t, second_text) + sizeof(const char*);

std::string Text(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

}  // namespace

ProviderAnswer ProviderAnswer::From(const zephcc_provider_result_t& record) {
  ProviderAnswer answer;
  answer.result = record.result;
  answer.detailCode = record.detail_code;
  answer.text = Text(record.text);
  if (record.size >= kSizeWithSecondText) answer.secondText = Text(record.second_text);
  return answer;
}

}  // namespace zephcastlane::ios_airplay
