#ifndef CASTLANE_DLNA_UPNP_UPNP_SERVICE_H
#define CASTLANE_DLNA_UPNP_UPNP_SERVICE_H

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dlna/upnp/service_description.h"
#include "dlna/upnp/upnp_action.h"

namespace zephcastlane::upnp {

// The live state of one service of a device: its variable values and the changes that its
// next event carries. Reads and writes come from any thread; one lock keeps them apart.
class UpnpService {
 public:
  static constexpr int kUnknownVariable = -1;
  static constexpr int kValueNotAllowed = -2;

  explicit UpnpService(const ServiceSpec& spec);

  const ServiceSpec& Spec() const { return spec_; }

  // The name matches without regard to case. Writing the value a variable already holds
  // changes nothing and queues no event. 0, kUnknownVariable or kValueNotAllowed.
  int SetStateVariable(std::string_view name, std::string_view value);
  std::optional<std::string> GetStateVariable(std::string_view name) const;

  // Fills each output argument of the action from its related state variable.
  void AnswerFromVariables(UpnpAction& action) const;

  // Called (without the lock) after a change that an event must carry.
  void SetChangeHook(std::function<void()> hook);

  // The propertyset of the changes queued since the last call; empty when there are none.
  // For a service with LastChange this also updates the LastChange variable.
  std::string TakePendingEvent();
  // The propertyset a new subscriber receives: every evented value.
  std::string InitialEvent() const;

 private:
  std::string LastChangeXml(const std::vector<bool>& which) const;  // lock held
  std::string PropertySet(const std::vector<bool>& which) const;     // lock held

  const ServiceSpec& spec_;
  mutable std::mutex mutex_;
  std::vector<std::string> values_;
  std::vector<bool> pending_;
  bool any_pending_ = false;
  std::function<void()> hook_;
};

}  // namespace zephcastlane::upnp

#endif  // CASTLANE_DLNA_UPNP_UPNP_SERVICE_H
