#include "services/cast_screen_service_common/abstract_cast_screen_session.h"

AbstractCastScreenSession::AbstractCastScreenSession(int type, QObject* parent) : QObject(parent), type_(type) {}
