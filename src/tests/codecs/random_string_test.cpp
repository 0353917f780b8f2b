#include <gtest/gtest.h>

#include <QSet>

#include <thread>
#include <vector>

#include "device/random_string.h"

namespace {

TEST(RandomStringTest, DrawsFromTheThirtySixCharacters) {
  EXPECT_EQ(generateRandomString(0), QString());
  EXPECT_EQ(generateRandomString(-3), QString());
  QSet<QChar> seen;
  for (int i = 0; i < 200; ++i) {
    const QString key = generateRandomString(32);
    ASSERT_EQ(key.size(), 32);
    for (const QChar c : key) {
      ASSERT_TRUE((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                  (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
          << key.toStdString();
      seen.insert(c);
    }
  }
  EXPECT_EQ(seen.size(), 36);  // 6400 draws reach every character
}

TEST(RandomStringTest, ThreadsDrawAtTheSameTime) {
  std::vector<std::thread> threads;
  std::vector<QString> keys(8);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    threads.emplace_back([&keys, i] { keys[i] = generateRandomString(32); });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), static_cast<qsizetype>(keys.size()));
}

}  // namespace
