#include "fake_twinbond.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

twinbond::Result FakeTwinbond::deviceList(std::uint32_t waitMs) {
  return answer(deviceListAnswer, "get_device_list " + std::to_string(waitMs));
}

twinbond::Result FakeTwinbond::pair(const char* udid) {
  return answer(pairAnswer, std::string("device_pair ") + udid);
}

twinbond::Result FakeTwinbond::info(const char* udid) {
  return answer(infoAnswer, std::string("device_info ") + udid);
}

void FakeTwinbond::release(char* text) {
  std::lock_guard lock(lock_);
  if (held_.erase(text) == 0) throw std::logic_error("a text the library never gave out");
  std::free(text);
  ++released_;
}

std::vector<std::string> FakeTwinbond::calls() const {
  std::lock_guard lock(lock_);
  return calls_;
}

std::size_t FakeTwinbond::textsHeld() const {
  std::lock_guard lock(lock_);
  return held_.size();
}

std::size_t FakeTwinbond::textsReleased() const {
  std::lock_guard lock(lock_);
  return released_;
}

twinbond::Result FakeTwinbond::answer(const Answer& answer, std::string call) {
  std::lock_guard lock(lock_);
  calls_.push_back(std::move(call));
  char* text = answer.text ? strdup(answer.text->c_str()) : nullptr;
  if (text) held_.insert(text);
  return {text, answer.status};
}
