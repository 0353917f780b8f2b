// The event tables: what each listener report becomes in the host's record.
#include <gtest/gtest.h>

#include "airplay/runtime/airplay_event_translation.h"
#include "recorded_event.h"

namespace zephcastlane::ios_airplay {
namespace {

using testing::RecordedEvent;

TEST(AirPlayEventTranslationTest, ListenerReadyAndErrors) {
  const auto ready = RecordedEvent::From(AirPlayEventTranslation::MakeListenerReadyEvent());
  EXPECT_EQ(ready.size, 1336u);
  EXPECT_EQ(ready.type, 0u);
  EXPECT_EQ(ready.route, 4u);
  EXPECT_EQ(ready.eventKind, 1u);
  EXPECT_EQ(ready.airplaySize, 120u);
  EXPECT_EQ(ready.message, "ios airplay listener ready");
  EXPECT_GT(ready.timestampMs, 0u);

  struct Row {
    ListenerError kind;
    std::int32_t code;
    std::uint32_t resultCode, detailCode, category;
    const char* message;
  };
  const Row rows[] = {
      {kListenerConfigurationInvalid, 0, 1, 0, 1, "ios airplay configuration invalid"},
      {kListenerPlatformUnsupported, 0, 3, 0, 2, "ios airplay platform unsupported"},
      {kListenerEngineError, 0, 5, 0, 3, "ios airplay listener error"},
      {kListenerEngineError, 3, 5, 55004, 5, "ios airplay protocol engine error"},
  };
  for (const Row& row : rows) {
    const auto event =
        RecordedEvent::From(AirPlayEventTranslation::MakeListenerErrorEvent(row.kind, row.code));
    EXPECT_EQ(event.type, 4u);
    EXPECT_EQ(event.eventKind, 0u);
    EXPECT_EQ(event.code, row.resultCode) << row.message;
    EXPECT_EQ(event.detailCode, row.detailCode) << row.message;
    EXPECT_EQ(event.category, row.category) << row.message;
    EXPECT_EQ(event.domain, 4u);
    EXPECT_EQ(event.stage, 1u);
    EXPECT_EQ(event.message, row.message);
  }
}

TEST(AirPlayEventTranslationTest, StoppingAndEndedErrorsByReason) {
  struct Row {
    std::int32_t reason, code;
    std::uint32_t stopCode, detail, stopStage, stopCategory;
    bool terminal;
    std::uint32_t endCode, endCategory;
  };
  const Row rows[] = {
      {1, 0, 0, 0, 8, 1, false, 0, 1},     {2, 0, 0, 0, 8, 1, false, 0, 1},
      {3, 0, 5, 52008, 8, 8, true, 5, 8},  {3, 2, 5, 52003, 8, 8, true, 5, 8},
      {4, 10, 4, 52004, 5, 8, true, 4, 8}, {5, 0, 5, 52009, 8, 8, true, 5, 8},
      {6, 0, 5, 52005, 8, 8, true, 5, 8},  {7, 0, 0, 0, 8, 8, false, 0, 1},
  };
  for (const Row& row : rows) {
    const auto stopping = AirPlayEventTranslation::StoppingError(row.reason, row.code);
    EXPECT_EQ(stopping.code, row.stopCode) << "reason " << row.reason;
    EXPECT_EQ(stopping.detailCode, row.detail) << "reason " << row.reason;
    EXPECT_EQ(stopping.stage, row.stopStage) << "reason " << row.reason;
    EXPECT_EQ(stopping.category, row.stopCategory) << "reason " << row.reason;
    EXPECT_EQ(stopping.terminal, row.terminal) << "reason " << row.reason;
    EXPECT_STREQ(stopping.message, "ios airplay session stopping");
    const auto ended = AirPlayEventTranslation::EndedError(row.reason, row.code);
    EXPECT_EQ(ended.code, row.endCode) << "reason " << row.reason;
    EXPECT_EQ(ended.detailCode, row.detail) << "reason " << row.reason;
    EXPECT_EQ(ended.stage, 8u);
    EXPECT_EQ(ended.category, row.endCategory) << "reason " << row.reason;
    EXPECT_EQ(ended.terminal, row.terminal) << "reason " << row.reason;
    EXPECT_STREQ(ended.message,
                 row.terminal ? "ios airplay session failed" : "ios airplay session stopped");
  }
}

TEST(AirPlayEventTranslationTest, SessionStateEventCarriesIdentityAndStopFacts) {
  const SessionConnectionFacts facts{"airplay-connection-4", "airplay-session-4", "dev", "iPad",
                                     "Tablet"};
  const auto error = AirPlayEventTranslation::EndedError(3, 0);
  const auto event = RecordedEvent::From(
      AirPlayEventTranslation::MakeSessionStateEvent(facts, 9, 11, error, 22, 3, true));
  EXPECT_EQ(event.type, 2u);
  EXPECT_EQ(event.sessionKey, "airplay-session-4");
  EXPECT_EQ(event.peerKey, "dev");
  EXPECT_EQ(event.previousState, 9u);
  EXPECT_EQ(event.state, 11u);
  EXPECT_EQ(event.identitySize, 224u);
  EXPECT_EQ(event.identityDevice, "dev");
  EXPECT_EQ(event.identityName, "Tablet");
  EXPECT_EQ(event.connectionId, "airplay-connection-4");
  EXPECT_EQ(event.model, "iPad");
  EXPECT_EQ(event.name, "Tablet");
  EXPECT_EQ(event.eventKind, 22u);
  EXPECT_EQ(event.stopReason, 3u);
  EXPECT_EQ(event.stopFactsSize, 68u);
  EXPECT_EQ(event.stopFieldMask, 306u);
  EXPECT_EQ(event.stopFactsReason, 3u);
  const zephcc_event_t raw =
      AirPlayEventTranslation::MakeSessionStateEvent(facts, 9, 11, error, 22, 3, true);
  for (std::size_t offset = 664; offset < 704; ++offset) {
    const bool set = offset == 664 || offset == 667 || offset == 674 || (offset >= 696 && offset <= 701);
    EXPECT_EQ(event_layout::Get<std::uint8_t>(raw, offset), set ? 1 : 0) << "offset " << offset;
  }
  const auto without = RecordedEvent::From(
      AirPlayEventTranslation::MakeSessionStateEvent(facts, 8, 9, error, 22, 3, false));
  EXPECT_EQ(without.stopFactsSize, 0u);
}

TEST(AirPlayEventTranslationTest, AudioItemsMapToKindsFourToThirteen) {
  for (std::int32_t kind = 0; kind <= 10; ++kind) {
    AudioEvent item;
    item.kind = kind;
    item.sessionId = "s";
    item.deviceId = "d";
    item.format = 8;
    item.ntpTimeLocal = 7'654'321'987;
    item.sequenceNumber = 12;
    item.volume = 0.25f;
    if (kind == kAudioPacket) item.payload = {1, 2, 3};
    const auto event = RecordedEvent::From(AirPlayEventTranslation::MakeAudioEvent(item));
    EXPECT_EQ(event.type, 5u);
    EXPECT_EQ(event.eventKind, kind <= 9 ? static_cast<std::uint32_t>(kind) + 4 : 0u);
    EXPECT_EQ(event.mediaKind, kind == kAudioPacket ? 2u : 3u);
    EXPECT_EQ(event.previousState, 8u);
    EXPECT_EQ(event.state, 8u);
    EXPECT_EQ(event.mediaTimestampMs, 7654u);
    EXPECT_EQ(event.format, 8u);
    EXPECT_EQ(event.firstMedia, 0u);
    EXPECT_EQ(event.sequenceNumber, 12u);
    EXPECT_FLOAT_EQ(event.volume, 0.25f);
    EXPECT_EQ(event.stage, 6u);
    if (kind == kAudioPacket) {
      EXPECT_EQ(event.payload, (std::vector<std::uint8_t>{1, 2, 3}));
    }
    if (kind == kAudioFormatUnsupported || kind == kAudioDecoderUnavailable) {
      EXPECT_EQ(event.code, 3u);
      EXPECT_EQ(event.detailCode, kind == kAudioFormatUnsupported ? 52006u : 52007u);
      EXPECT_EQ(event.terminal, 0u);
    } else {
      EXPECT_EQ(event.code, 0u);
      EXPECT_EQ(event.message, "ok");
    }
  }
}

TEST(AirPlayEventTranslationTest, VideoItemsMapToKindsFourteenToTwentyOne) {
  for (std::int32_t kind = 0; kind <= 8; ++kind) {
    VideoEvent item;
    item.kind = kind;
    item.codec = 1;
    item.nalCount = kind == kVideoPacket ? 3 : -1;
    item.firstPacket = kind == kVideoPacket;
    item.width = 1920;
    item.wasReset = kind == kVideoChannelFault;
    const auto event = RecordedEvent::From(AirPlayEventTranslation::MakeVideoEvent(item));
    EXPECT_EQ(event.eventKind, kind <= 7 ? static_cast<std::uint32_t>(kind) + 14 : 0u);
    EXPECT_EQ(event.mediaKind, kind == kVideoPacket ? 1u : 3u);
    EXPECT_EQ(event.firstMedia, kind == kVideoPacket ? 1u : 0u);
    EXPECT_EQ(event.format, 1u);
    EXPECT_EQ(event.nalCount, kind == kVideoPacket ? 3 : 0) << "never below 0";
    EXPECT_FLOAT_EQ(event.width, 1920.0f);
    EXPECT_EQ(event.stage, 7u);
    if (kind == kVideoUnsupported) {
      EXPECT_EQ(event.code, 3u);
      EXPECT_EQ(event.detailCode, 52005u);
      EXPECT_EQ(event.terminal, 1u);
      EXPECT_EQ(event.message, "ios airplay video codec unsupported");
    } else if (kind == kVideoChannelFault) {
      EXPECT_EQ(event.code, 5u);
      EXPECT_EQ(event.detailCode, 52009u);
      EXPECT_EQ(event.wasReset, 1u);
    } else {
      EXPECT_EQ(event.code, 0u);
    }
  }
}

}  // namespace
}  // namespace zephcastlane::ios_airplay
