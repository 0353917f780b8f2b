#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "common/error_texts.h"

namespace {

TEST(ErrorTextsTest, MessagesFromTheBuiltInTable) {
  const struct {
    int code;
    QString text;
  } cases[] = {
      {3, QStringLiteral("无效参数")},
      {14, QStringLiteral("HTTP请求失败")},
      {1, QStringLiteral("无法连接服务器，请检查你的网络情况或关闭主机网络代理设置")},
      {0, QString()},  // an empty message is a message
      {99, QStringLiteral("操作失败")},
      {-1, QStringLiteral("操作失败")},
  };
  // The first calls come from several threads at once.
  std::vector<std::thread> threads;
  std::vector<QString> first(6);
  for (std::size_t i = 0; i < first.size(); ++i) {
    threads.emplace_back([&first, i] { first[i] = convertErrorCodeToMsg(3); });
  }
  for (std::thread& thread : threads) thread.join();
  for (const QString& text : first) EXPECT_EQ(text, QStringLiteral("无效参数"));
  for (const auto& c : cases) EXPECT_EQ(convertErrorCodeToMsg(c.code), c.text) << c.code;
}

TEST(ErrorTextsTest, DisplayTags) {
  const struct {
    int code, category;
    const char* tag;
  } cases[] = {
      {0x1f, 6, "0x0600001f"},
      {5, 7, "0x07000005"},
      {0x123456, 11, "0x0b123456"},
      {0x1234567, 10, "0x0a1234567"},  // a wider value widens its field
      {0, 0x1ab, "0x1ab000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(convertErrorCodeToDisplay(c.code, c.category), QString::fromLatin1(c.tag));
}

}  // namespace
