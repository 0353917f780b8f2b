// Registrar values that need no DNS-SD daemon, and the timing client's clock conversions.
#include <gtest/gtest.h>

#include "airplay/core/dnssd.h"
#include "airplay/core/raop_ntp.h"

namespace zephcastlane::airplay_core {
namespace {

TEST(DnssdTest, FeatureBitsOutsideTheRangeChangeNothing) {
  CoreLogger logger;
  auto dnssd = Dnssd::Create(logger, "Receiver", {0x02, 0, 0, 0, 0, 1}, false);
  EXPECT_EQ(dnssd->features(), Dnssd::kInitialFeatures);
  dnssd->SetFeature(64, 1);
  dnssd->SetFeature(3, 2);
  EXPECT_EQ(dnssd->features(), Dnssd::kInitialFeatures);
  dnssd->SetFeature(42, 1);
  dnssd->SetFeature(1, 0);
  EXPECT_EQ(dnssd->features(), (Dnssd::kInitialFeatures | (1ULL << 42)) & ~2ULL);
}

TEST(DnssdTest, InstanceNameThatDoesNotFitIsRefusedBeforeRegistering) {
  CoreLogger logger;
  logger.SetSink([](void*, int, const char*) {}, nullptr);
  // 12 hexadecimal characters + 243 name characters reach the 255-character limit.
  auto dnssd = Dnssd::Create(logger, std::string(243, 'n'), {1, 2, 3, 4, 5, 6}, false);
  EXPECT_EQ(dnssd->RegisterRaop(7000), 28);
}

TEST(NtpTimeTest, TimestampsConvertBothWays) {
  const std::uint64_t ns = 1'700'000'000'123'456'789ULL;
  const std::uint64_t ntp = NsToNtp(ns);
  EXPECT_EQ(ntp >> 32, 1'700'000'000ULL + 2'208'988'800ULL);
  const std::uint64_t back = NtpToNs(ntp, true);
  EXPECT_LE(back > ns ? back - ns : ns - back, 1u) << "within a nanosecond";
  EXPECT_EQ(NtpToNs(std::uint64_t{5} << 32, false), 5'000'000'000ULL) << "no epoch removed";
}

}  // namespace
}  // namespace zephcastlane::airplay_core
