#include "user/current_user_store.h"

#include <mutex>

namespace {

std::mutex& storeMutex() {
  static std::mutex mutex;
  return mutex;
}

User& storedUser() {
  static User user;
  return user;
}

}  // namespace

User currentUserSnapshot() {
  std::lock_guard lock(storeMutex());
  return storedUser();
}

void setCurrentUser(const User& user) {
  std::lock_guard lock(storeMutex());
  storedUser() = user;
}

bool currentUserLoggedIn() { return !currentUserSnapshot().isEmpty(); }
