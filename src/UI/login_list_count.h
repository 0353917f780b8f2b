#ifndef ZEPH_UI_LOGIN_LIST_COUNT_H
#define ZEPH_UI_LOGIN_LIST_COUNT_H

// The number of devices in the signed-in account's device list, as the device manager
// page last counted it; 0 before it counted.
int loginListCount();
void setLoginListCount(int count);

#endif  // ZEPH_UI_LOGIN_LIST_COUNT_H
