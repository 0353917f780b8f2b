#ifndef ZEPH_SDKADAPTER_IOSAIRPLAY_IOS_AIRPLAY_RECEIVER_INITIALIZATION_H
#define ZEPH_SDKADAPTER_IOSAIRPLAY_IOS_AIRPLAY_RECEIVER_INITIALIZATION_H

#include <QList>

#include "sdkAdapter/iosAirplay/castlane_sdk_ios_airplay_types.h"

namespace castlane_sdk_ios_airplay {

// The start record of an admitted session's receiver; false (output untouched) without a
// session id or device id.
bool buildReceiverInitialization(const IosAirPlayAdmissionFacts& facts, const CastScreen::TargetDevice& device,
                                 IosAirPlayReceiverInitialization* output);

// The receiver's start steps for that record, in the order the receiver performs them.
bool buildReceiverInitializationOperations(const IosAirPlayReceiverInitialization& initialization,
                                           QList<IosAirPlayReceiverInitOperation>* output);

}  // namespace castlane_sdk_ios_airplay

#endif  // ZEPH_SDKADAPTER_IOSAIRPLAY_IOS_AIRPLAY_RECEIVER_INITIALIZATION_H
