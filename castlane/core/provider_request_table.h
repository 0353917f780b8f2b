#ifndef CASTLANE_CORE_PROVIDER_REQUEST_TABLE_H
#define CASTLANE_CORE_PROVIDER_REQUEST_TABLE_H

#include <cstdint>
#include <map>
#include <string>

#include "base/mutex.h"
#include "base/thread_annotations.h"
#include "zephcc/zephcc.h"

// The questions a service asks its host and their answers.
namespace zephcc::core {

enum ProviderRequestState : uint32_t {
  kProviderRequestPending = 0,
  kProviderRequestAnswered = 1,
  kProviderRequestCanceled = 2,
  kProviderRequestTimedOut = 3,
};

struct PendingProviderRequest {
  uint64_t id = 0;
  uint32_t kind = 0;
  uint32_t route = 0;
  std::string first_text;
  std::string second_text;
  std::string payload_text;
  uint32_t value = 0;
  uint32_t state = kProviderRequestPending;
  // The stored answer in the zephcc_provider_result_t shape (size 48); its text pointers point at
  // answer_text and answer_second_text of the same record, or are null for empty texts.
  zephcc_provider_result_t answer{};
  std::string answer_text;
  std::string answer_second_text;

  PendingProviderRequest() = default;
  PendingProviderRequest(const PendingProviderRequest& other);
  PendingProviderRequest& operator=(const PendingProviderRequest& other);

 private:
  void PointAnswerTexts();
};

class ProviderRequestTable {
 public:
  ProviderRequestTable() = default;
  ProviderRequestTable(const ProviderRequestTable&) = delete;
  ProviderRequestTable& operator=(const ProviderRequestTable&) = delete;

  // Files a new pending request and returns its id (1, 2, ... across all kinds).
  uint64_t Create(uint32_t kind, uint32_t route, const std::string& first, const std::string& second,
                  const std::string& payload, uint32_t value);

  // Builds the provider-request event (type 3) of a request: 1 for a null out record, 8 for an
  // unknown id. Its text pointers point into the table's copies; the caller re-points them at
  // texts it owns before the table can change them.
  zephcc_result_e MakeRequestEvent(uint64_t id, zephcc_event_t* out);

  // Checks and stores an answer: 8 unknown id, 1 other kind, 7 answered, 6 canceled, 4 timed out.
  zephcc_result_e Resolve(const zephcc_provider_result_t& answer);

  // Copies a request out (false for an unknown id). A request in a final state gives up its texts
  // afterwards: the table keeps only what later answers need (kind and state).
  bool Take(uint64_t id, PendingProviderRequest* copy);

  // 8 unknown id; the code of a final state (7, 6, 4); otherwise state 2 canceled and 0.
  zephcc_result_e Cancel(uint64_t id);
  // The same with state 3 timed out (no caller uses it).
  zephcc_result_e Expire(uint64_t id);

  // The state of a request, or false for an unknown id.
  bool StateOf(uint64_t id, uint32_t* state) const;

 private:
  zephcc_result_e Finish(uint64_t id, uint32_t final_state) EXCLUDES(mutex_);
  static zephcc_result_e FinalStateCode(uint32_t state);
  static void Compact(PendingProviderRequest& request);

  mutable base::Mutex mutex_;
  uint64_t next_id_ GUARDED_BY(mutex_) = 1;
  uint64_t next_event_sequence_ GUARDED_BY(mutex_) = 1;
  std::map<uint64_t, PendingProviderRequest> requests_ GUARDED_BY(mutex_);
};

}  // namespace zephcc::core

#endif  // CASTLANE_CORE_PROVIDER_REQUEST_TABLE_H
