// The JSON reply a failed account request hands on in place of the service's.
#pragma once

#include <QString>

// {"code": -1, "errcode": errorCode, "msg": message}
QString accountFailureReply(int errorCode, const QString &message);
