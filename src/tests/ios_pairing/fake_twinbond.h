#ifndef ZEPH_TESTS_IOS_PAIRING_FAKE_TWINBOND_H
#define ZEPH_TESTS_IOS_PAIRING_FAKE_TWINBOND_H

#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/twinbond.h"

// The pairing library as a test sets it up: each call answers the text and status given,
// and the double records the calls and which of its texts were handed back.
class FakeTwinbond : public twinbond::Backend {
 public:
  struct Answer {
    std::optional<std::string> text;  // nullopt: a null text
    std::int64_t status = 0;
  };

  Answer deviceListAnswer;
  Answer pairAnswer;
  Answer infoAnswer;

  twinbond::Result deviceList(std::uint32_t waitMs) override;
  twinbond::Result pair(const char* udid) override;
  twinbond::Result info(const char* udid) override;
  void release(char* text) override;

  std::vector<std::string> calls() const;
  // Texts handed out and not handed back.
  std::size_t textsHeld() const;
  std::size_t textsReleased() const;

 private:
  twinbond::Result answer(const Answer& answer, std::string call);

  mutable std::mutex lock_;
  std::vector<std::string> calls_;
  std::set<char*> held_;
  std::size_t released_ = 0;
};

#endif  // ZEPH_TESTS_IOS_PAIRING_FAKE_TWINBOND_H
