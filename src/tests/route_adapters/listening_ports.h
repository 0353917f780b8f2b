#ifndef ZEPH_TESTS_ROUTE_ADAPTERS_LISTENING_PORTS_H
#define ZEPH_TESTS_ROUTE_ADAPTERS_LISTENING_PORTS_H

#include <set>

namespace route_test {

// The TCP ports this process listens on (IPv4 and IPv6), from /proc.
std::set<int> listeningTcpPorts();

// The first of `ports` that answers an RTSP OPTIONS request on 127.0.0.1; 0 when none does.
int rtspPortAmong(const std::set<int>& ports);

}  // namespace route_test

#endif  // ZEPH_TESTS_ROUTE_ADAPTERS_LISTENING_PORTS_H
