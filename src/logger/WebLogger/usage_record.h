#ifndef ZEPH_LOGGER_WEBLOGGER_USAGE_RECORD_H
#define ZEPH_LOGGER_WEBLOGGER_USAGE_RECORD_H

#include <QMetaType>

#include <json/value.h>

#include <memory>
#include <utility>

#include "logger/WebLogger/hand_over_notice.h"

// One usage record on its way to the log thread, carried by value through queued signals:
// a record that is never delivered is freed with the event that held it. A record handed
// over with a wait carries the notice its sender waits on; the last copy marks it done, so
// the sender is released however the record ends.
class UsageRecord {
 public:
  UsageRecord() = default;
  explicit UsageRecord(Json::Value json, std::shared_ptr<HandOverNotice> notice = nullptr)
      : json_(std::move(json)) {
    if (notice) notice_ = std::make_shared<Waiter>(std::move(notice));
  }

  const Json::Value& json() const { return json_; }
  Json::Value& json() { return json_; }
  bool isNull() const { return json_.isNull(); }

 private:
  // Shared by every copy of the record; gone with the last one.
  class Waiter {
   public:
    explicit Waiter(std::shared_ptr<HandOverNotice> notice) : notice_(std::move(notice)) {}
    ~Waiter() { notice_->markDone(); }
    Waiter(const Waiter&) = delete;
    Waiter& operator=(const Waiter&) = delete;

   private:
    std::shared_ptr<HandOverNotice> notice_;
  };

  Json::Value json_;
  std::shared_ptr<Waiter> notice_;
};

Q_DECLARE_METATYPE(UsageRecord)

#endif  // ZEPH_LOGGER_WEBLOGGER_USAGE_RECORD_H
