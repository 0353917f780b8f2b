#ifndef CASTLANE_TESTS_SESSIONS_PROVIDER_ANSWER_H
#define CASTLANE_TESTS_SESSIONS_PROVIDER_ANSWER_H

// The host's answer to an authentication question, as the wireless routes' tests submit it.

#include <cstdint>

#include "zephcc/zephcc.h"

namespace zephcc::testing {

inline zephcc_provider_result_t Answer(uint32_t result, uint32_t detail,
                                       const char* second = nullptr) {
  zephcc_provider_result_t answer{};
  answer.size = sizeof(answer);
  answer.request_kind = 6;
  answer.result = result;
  answer.detail_code = detail;
  answer.second_text = second;
  return answer;
}

}  // namespace zephcc::testing

#endif  // CASTLANE_TESTS_SESSIONS_PROVIDER_ANSWER_H
