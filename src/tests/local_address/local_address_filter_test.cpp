#include <gtest/gtest.h>

#include <QHostAddress>
#include <QStringList>

#include "common/local_address_filter.h"

namespace {

QList<QHostAddress> addresses(const QStringList& texts) {
  QList<QHostAddress> list;
  for (const QString& text : texts) list.append(QHostAddress(text));
  return list;
}

TEST(LocalAddressFilterTest, KeepsUsableIPv4AddressesWithTheHomeRangeFirst) {
  struct Case {
    const char* what;
    QStringList input;
    QStringList expected;
  };
  const Case cases[] = {
      {"192.168/16 first, duplicates dropped, order kept",
       {"10.0.0.5", "192.168.1.20", "172.16.3.4", "192.168.1.20"},
       {"192.168.1.20", "10.0.0.5", "172.16.3.4"}},
      {"loopback, link-local, any and IPv6 are not usable",
       {"127.0.0.1", "169.254.10.10", "0.0.0.0", "fe80::1", "2001:db8::1"},
       {}},
      {"192.169.0.1 is outside the home range",
       {"10.1.1.1", "192.169.0.1", "192.168.255.255", "192.167.255.255"},
       {"192.168.255.255", "10.1.1.1", "192.169.0.1", "192.167.255.255"}},
      {"multicast, broadcast and unparsable texts are not usable",
       {"224.0.0.251", "239.255.255.250", "255.255.255.255", "not an address", "127.8.8.8",
        "192.168.0.1"},
       {"192.168.0.1"}},
      {"an IPv4-mapped IPv6 address is IPv6", {"::ffff:192.168.1.1"}, {}},
      {"empty input", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(filterLocalIPv4Addresses(addresses(c.input)), c.expected);
  }
  EXPECT_EQ(filterLocalIPv4Addresses({QHostAddress()}), QStringList());
}

}  // namespace
