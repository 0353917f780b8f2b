#ifndef ZEPH_USER_CURRENT_USER_STORE_H
#define ZEPH_USER_CURRENT_USER_STORE_H

#include "user/user.h"

// The process-wide current user; readable from any thread.
User currentUserSnapshot();
void setCurrentUser(const User& user);
bool currentUserLoggedIn();

#endif  // ZEPH_USER_CURRENT_USER_STORE_H
