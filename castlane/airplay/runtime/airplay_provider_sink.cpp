#include "airplay/runtime/airplay_provider_sink.h"

#include <cstring>

namespace zephcastlane::ios_airplay {
namespace {

// Offsets of the answer record (a binary interface the host fills).
constexpr std::size_t kSizeOffset = 0;
constexpr std::size_t kResultOffset = 16;
constexpr std::size_t kDetailCodeOffset = 20;
constexpr std::size_t kTextOffset = 24;
constexpr std::size_t kSecondTextOffset = 32;
constexpr std::uint32_t kSizeWithSecondText = 40;

template <typename T>
T Read(const zephcc_provider_result_t& record, std::size_t offset) {
  T value;
  std::memcpy(&value, reinterpret_cast<const unsigned char*>(&record) + offset, sizeof value);
  return value;
}

std::string TextAt(const zephcc_provider_result_t& record, std::size_t offset) {
  const char* text = Read<const char*>(record, offset);
  return text != nullptr ? std::string(text) : std::string();
}

}  // namespace

ProviderAnswer ProviderAnswer::From(const zephcc_provider_result_t& record) {
  ProviderAnswer answer;
  answer.result = Read<std::uint32_t>(record, kResultOffset);
  answer.detailCode = Read<std::uint32_t>(record, kDetailCodeOffset);
  answer.text = TextAt(record, kTextOffset);
  if (Read<std::uint32_t>(record, kSizeOffset) >= kSizeWithSecondText) {
    answer.secondText = TextAt(record, kSecondTextOffset);
  }
  return answer;
}

}  // namespace zephcastlane::ios_airplay
