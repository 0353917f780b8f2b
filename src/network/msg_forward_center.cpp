#include "network/msg_forward_center.h"

CMsgForwardCenter* CMsgForwardCenter::instance() {
  static CMsgForwardCenter center;
  return &center;
}
