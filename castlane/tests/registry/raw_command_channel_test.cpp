#include "core/raw_command_channel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "zephcc/zephcc.h"

namespace zephcc::core {
namespace {

const std::string kSession = "session-1";
const std::string kDevice = "device-key";
const char kBytes[] = R"({"cmd":"home"})";

zephcc_raw_command_t Command(std::uint32_t size = 56, std::uint32_t kind = 3) {
  zephcc_raw_command_t command{};
  command.size = size;
  command.command_kind = kind;
  command.data = kBytes;
  command.length = sizeof(kBytes) - 1;
  return command;
}

template <typename T>
T ReadAt(const zephcc_event_t& event, std::size_t offset) {
  T value;
  std::memcpy(&value, reinterpret_cast<const std::uint8_t*>(&event) + offset, sizeof(T));
  return value;
}

TEST(RawCommandChannel, NumbersCommandsPerSessionAcrossCloseAndReopen) {
  RawCommandChannel channel;
  const zephcc_raw_command_t command = Command();
  zephcc_command_receipt_t receipt{};
  EXPECT_EQ(channel.Submit(1, kSession, kDevice, &command, &receipt), ZEPHCC_RESULT_BAD_STATE);
  EXPECT_EQ(receipt.size, 0u);  // untouched

  ASSERT_EQ(channel.Open(kSession), ZEPHCC_RESULT_OK);
  EXPECT_TRUE(channel.IsOpen(kSession));
  ASSERT_EQ(channel.Submit(1, kSession, kDevice, &command, &receipt), ZEPHCC_RESULT_OK);
  EXPECT_EQ(receipt.size, 40u);
  EXPECT_EQ(receipt.sequence, 1u);
  EXPECT_EQ(receipt.command_kind, 3u);
  EXPECT_EQ(receipt.result, 0u);
  EXPECT_STREQ(receipt.message, "accepted");
  ASSERT_EQ(channel.Submit(1, kSession, kDevice, &command, &receipt), ZEPHCC_RESULT_OK);
  EXPECT_EQ(receipt.sequence, 2u);

  ASSERT_EQ(channel.Close(kSession), ZEPHCC_RESULT_OK);
  EXPECT_FALSE(channel.IsOpen(kSession));
  EXPECT_EQ(channel.Submit(1, kSession, kDevice, &command, &receipt), ZEPHCC_RESULT_BAD_STATE);
  ASSERT_EQ(channel.Open(kSession), ZEPHCC_RESULT_OK);
  ASSERT_EQ(channel.Submit(1, kSession, kDevice, &command, &receipt), ZEPHCC_RESULT_OK);
  EXPECT_EQ(receipt.sequence, 3u);

  // Another session counts on its own.
  ASSERT_EQ(channel.Open("session-2"), ZEPHCC_RESULT_OK);
  ASSERT_EQ(channel.Submit(1, "session-2", kDevice, &command, &receipt), ZEPHCC_RESULT_OK);
  EXPECT_EQ(receipt.sequence, 1u);
}

TEST(RawCommandChannel, ValidatesCommandRecords) {
  RawCommandChannel channel;
  ASSERT_EQ(channel.Open(kSession), ZEPHCC_RESULT_OK);
  zephcc_command_receipt_t receipt{};
  const zephcc_raw_command_t smallest = Command(48);
  EXPECT_EQ(channel.Submit(1, kSession, "", &smallest, &receipt), ZEPHCC_RESULT_OK);
  const zephcc_raw_command_t short_record = Command(47);
  EXPECT_EQ(channel.Submit(1, kSession, "", &short_record, &receipt),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  zephcc_raw_command_t empty = Command();
  empty.length = 0;
  EXPECT_EQ(channel.Submit(1, kSession, "", &empty, &receipt), ZEPHCC_RESULT_INVALID_ARGUMENT);
  zephcc_raw_command_t no_data = Command();
  no_data.data = nullptr;
  EXPECT_EQ(channel.Submit(1, kSession, "", &no_data, &receipt), ZEPHCC_RESULT_INVALID_ARGUMENT);
  const zephcc_raw_command_t command = Command();
  EXPECT_EQ(channel.Submit(1, kSession, "", &command, nullptr), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(channel.Submit(1, kSession, "", nullptr, &receipt), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(channel.Submit(1, "", "", &command, &receipt), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(channel.Open(""), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(channel.Close(""), ZEPHCC_RESULT_INVALID_ARGUMENT);
}

TEST(RawCommandChannel, ResultEventCopiesTheReceiptEvenForAClosedSession) {
  RawCommandChannel channel;
  zephcc_command_receipt_t receipt{};
  receipt.size = 40;
  receipt.sequence = 9;
  receipt.command_kind = 4;
  receipt.result = 5;
  receipt.detail_code = 77;
  receipt.message = nullptr;
  zephcc_event_t event;
  ASSERT_EQ(channel.MakeResultEvent(2, kSession, "", &receipt, &event), ZEPHCC_RESULT_OK);
  EXPECT_EQ(event.size, 1336u);
  EXPECT_EQ(event.type, ZEPHCC_EVENT_COMMAND_RESULT);
  EXPECT_EQ(event.route, 2u);
  EXPECT_EQ(event.session_key, kSession.c_str());
  EXPECT_EQ(event.peer_key, nullptr);  // an empty second text is no text
  EXPECT_EQ(event.sequence, 1u);
  EXPECT_EQ(event.previous_state, 7u);
  EXPECT_EQ(event.state, 7u);
  EXPECT_EQ(event.error.size, 48u);
  EXPECT_EQ(event.error.code, 5u);
  EXPECT_EQ(event.error.detail_code, 77u);
  EXPECT_STREQ(event.error.message, "io error");
  EXPECT_EQ(std::memcmp(reinterpret_cast<const std::uint8_t*>(&event) + 264, &receipt, 40), 0);

  receipt.message = "accepted";
  ASSERT_EQ(channel.MakeResultEvent(2, kSession, kDevice, &receipt, &event), ZEPHCC_RESULT_OK);
  EXPECT_STREQ(event.error.message, "accepted");
  EXPECT_STREQ(event.peer_key, kDevice.c_str());
  EXPECT_EQ(event.sequence, 2u);

  receipt.size = 39;
  EXPECT_EQ(channel.MakeResultEvent(2, kSession, "", &receipt, &event),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
  receipt.size = 40;
  EXPECT_EQ(channel.MakeResultEvent(2, "", "", &receipt, &event), ZEPHCC_RESULT_INVALID_ARGUMENT);
  EXPECT_EQ(channel.MakeResultEvent(2, kSession, "", &receipt, nullptr),
            ZEPHCC_RESULT_INVALID_ARGUMENT);
}

TEST(RawCommandChannel, ReceivedEventCarriesTheCommandRecord) {
  RawCommandChannel channel;
  const zephcc_raw_command_t command = Command();
  zephcc_event_t event;
  EXPECT_EQ(channel.MakeReceivedEvent(1, kSession, kDevice, &command, &event),
            ZEPHCC_RESULT_BAD_STATE);
  ASSERT_EQ(channel.Open(kSession), ZEPHCC_RESULT_OK);
  ASSERT_EQ(channel.MakeReceivedEvent(1, kSession, kDevice, &command, &event), ZEPHCC_RESULT_OK);
  EXPECT_EQ(event.type, ZEPHCC_EVENT_COMMAND_RECEIVED);
  EXPECT_EQ(event.error.code, 0u);
  EXPECT_STREQ(event.error.message, "ok");
  EXPECT_EQ(ReadAt<std::uint32_t>(event, 208), 56u);
  EXPECT_EQ(ReadAt<std::uint32_t>(event, 212), 3u);
  EXPECT_EQ(ReadAt<const void*>(event, 216), static_cast<const void*>(kBytes));
  EXPECT_EQ(ReadAt<std::uint64_t>(event, 224), sizeof(kBytes) - 1);

  // A 48-byte record contributes only its own bytes.
  zephcc_raw_command_t short_record = Command(48);
  short_record.target_session_id = "beyond the record";
  ASSERT_EQ(channel.MakeReceivedEvent(1, kSession, kDevice, &short_record, &event),
            ZEPHCC_RESULT_OK);
  EXPECT_EQ(ReadAt<const char*>(event, 256), nullptr);
}

}  // namespace
}  // namespace zephcc::core
