#include "core/provider_request_table.h"

#include "core/records/event_record.h"

namespace zephcc::core {

PendingProviderRequest::PendingProviderRequest(const PendingProviderRequest& other)
    : id(other.id),
      kind(other.kind),
      route(other.route),
      first_text(other.first_text),
      second_text(other.second_text),
      payload_text(other.payload_text),
      value(other.value),
      state(other.state),
      answer(other.answer),
      answer_text(other.answer_text),
      answer_second_text(other.answer_second_text) {
  PointAnswerTexts();
}

PendingProviderRequest& PendingProviderRequest::operator=(const PendingProviderRequest& other) {
  if (this != &other) {
    id = other.id;
    kind = other.kind;
    route = other.route;
    first_text = other.first_text;
    second_text = other.second_text;
    payload_text = other.payload_text;
    value = other.value;
    state = other.state;
    answer = other.answer;
    answer_text = other.answer_text;
    answer_second_text = other.answer_second_text;
    PointAnswerTexts();
  }
  return *this;
}

void PendingProviderRequest::PointAnswerTexts() {
  if (answer.size == 0) return;  // no answer stored yet
  answer.text = TextOrNull(answer_text);
  answer.second_text = TextOrNull(answer_second_text);
}

uint64_t ProviderRequestTable::Create(uint32_t kind, uint32_t route, const std::string& first,
                                      const std::string& second, const std::string& payload,
                                      uint32_t value) {
  PendingProviderRequest request;
  request.kind = kind;
  request.route = route;
  request.first_text = first;
  request.second_text = second;
  request.payload_text = payload;
  request.value = value;
  base::MutexLock lock(mutex_);
  request.id = next_id_++;
  const uint64_t id = request.id;
  requests_.emplace(id, std::move(request));
  return id;
}

zephcc_result_e ProviderRequestTable::MakeRequestEvent(uint64_t id, zephcc_event_t* out) {
  if (out == nullptr) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  base::MutexLock lock(mutex_);
  const auto it = requests_.find(id);
  if (it == requests_.end()) return ZEPHCC_RESULT_NOT_FOUND;
  const PendingProviderRequest& request = it->second;
  *out = MakeEvent(next_event_sequence_++, ZEPHCC_EVENT_PROVIDER_REQUEST, request.route,
                   TextOrNull(request.first_text), TextOrNull(request.second_text), 1, 1, nullptr);
  out->request_kind = request.kind;
  out->request_id = request.id;
  out->request_value = request.value;
  out->request_payload = TextOrNull(request.payload_text);
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e ProviderRequestTable::FinalStateCode(uint32_t state) {
  switch (state) {
    case kProviderRequestAnswered: return ZEPHCC_RESULT_ALREADY_EXISTS;
    case kProviderRequestCanceled: return ZEPHCC_RESULT_CANCELED;
    case kProviderRequestTimedOut: return ZEPHCC_RESULT_TIMEOUT;
    default: return ZEPHCC_RESULT_OK;
  }
}

zephcc_result_e ProviderRequestTable::Resolve(const zephcc_provider_result_t& answer) {
  base::MutexLock lock(mutex_);
  const auto it = requests_.find(answer.request_id);
  if (it == requests_.end()) return ZEPHCC_RESULT_NOT_FOUND;
  PendingProviderRequest& request = it->second;
  if (answer.request_kind != request.kind) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  if (request.state != kProviderRequestPending) return FinalStateCode(request.state);

  const bool has_second_text = answer.size >= 40;
  const bool has_more_follows = answer.size >= 41;
  request.answer_text = answer.text != nullptr ? answer.text : "";
  request.answer_second_text =
      has_second_text && answer.second_text != nullptr ? answer.second_text : "";
  request.answer = zephcc_provider_result_t{};
  request.answer.size = sizeof(zephcc_provider_result_t);
  request.answer.request_kind = answer.request_kind;
  request.answer.request_id = answer.request_id;
  request.answer.result = answer.result;
  request.answer.detail_code = answer.detail_code;
  request.answer.text = TextOrNull(request.answer_text);
  request.answer.second_text = TextOrNull(request.answer_second_text);
  request.answer.more_follows = has_more_follows ? answer.more_follows : 0;
  request.state = request.answer.more_follows != 0 ? kProviderRequestPending
                                                   : kProviderRequestAnswered;
  return ZEPHCC_RESULT_OK;
}

bool ProviderRequestTable::Take(uint64_t id, PendingProviderRequest* copy) {
  base::MutexLock lock(mutex_);
  const auto it = requests_.find(id);
  if (it == requests_.end()) return false;
  if (copy != nullptr) *copy = it->second;
  if (it->second.state != kProviderRequestPending) Compact(it->second);
  return true;
}

void ProviderRequestTable::Compact(PendingProviderRequest& request) {
  // A finished request only has to answer "already answered" (or canceled, timed out) later.
  std::string().swap(request.first_text);
  std::string().swap(request.second_text);
  std::string().swap(request.payload_text);
  std::string().swap(request.answer_text);
  std::string().swap(request.answer_second_text);
  request.answer.text = nullptr;
  request.answer.second_text = nullptr;
}

zephcc_result_e ProviderRequestTable::Finish(uint64_t id, uint32_t final_state) {
  base::MutexLock lock(mutex_);
  const auto it = requests_.find(id);
  if (it == requests_.end()) return ZEPHCC_RESULT_NOT_FOUND;
  if (it->second.state != kProviderRequestPending) return FinalStateCode(it->second.state);
  it->second.state = final_state;
  Compact(it->second);
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e ProviderRequestTable::Cancel(uint64_t id) {
  return Finish(id, kProviderRequestCanceled);
}

zephcc_result_e ProviderRequestTable::Expire(uint64_t id) {
  return Finish(id, kProviderRequestTimedOut);
}

bool ProviderRequestTable::StateOf(uint64_t id, uint32_t* state) const {
  base::MutexLock lock(mutex_);
  const auto it = requests_.find(id);
  if (it == requests_.end()) return false;
  if (state != nullptr) *state = it->second.state;
  return true;
}

}  // namespace zephcc::core
