#include "common/twinbond.h"

#include <mutex>
#include <utility>

namespace twinbond {
namespace {

std::mutex& backendLock() {
  static std::mutex lock;
  return lock;
}

std::shared_ptr<Backend>& installed() {
  static std::shared_ptr<Backend> backend;  // backendLock(); null until first use
  return backend;
}

std::shared_ptr<Backend> current() {
  std::lock_guard lock(backendLock());
  if (!installed()) installed() = makeImobiledeviceBackend();
  return installed();
}

}  // namespace

std::shared_ptr<Backend> setBackend(std::shared_ptr<Backend> backend) {
  if (!backend) backend = makeImobiledeviceBackend();
  std::lock_guard lock(backendLock());
  return std::exchange(installed(), std::move(backend));
}

Result get_device_list(std::uint32_t waitMs) { return current()->deviceList(waitMs); }
Result device_pair(const char* udid) { return current()->pair(udid); }
Result device_info(const char* udid) { return current()->info(udid); }

void libtwinbond_free(char* text) {
  if (text) current()->release(text);
}

}  // namespace twinbond
