// Small helpers shared by the protocol core's tests.
#ifndef CASTLANE_TESTS_AIRPLAY_CORE_TEST_HELPERS_H
#define CASTLANE_TESTS_AIRPLAY_CORE_TEST_HELPERS_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace zephcastlane::airplay_core::testing {

// Runs a shell command line and returns what it wrote to standard output.
inline std::string Capture(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) output.append(buffer, n);
  ::pclose(pipe);
  return output;
}

// A TCP connection to the receiver on 127.0.0.1, made from the loopback address
// 127.0.0.<source>: tests that need many peers give each its own address.
inline int ConnectLoopback(int port, std::uint8_t source = 1) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl((INADDR_LOOPBACK & 0xFFFFFF00u) | source);
  ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof(local));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  return fd;
}

// What arrives on the socket within the time (empty when nothing does).
inline std::string ReceiveWithin(int fd, std::chrono::milliseconds timeout) {
  pollfd wait{fd, POLLIN, 0};
  if (::poll(&wait, 1, static_cast<int>(timeout.count())) <= 0) return "";
  char buffer[4096];
  const ssize_t n = ::recv(fd, buffer, sizeof(buffer), 0);
  return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : "";
}

}  // namespace zephcastlane::airplay_core::testing

#endif  // CASTLANE_TESTS_AIRPLAY_CORE_TEST_HELPERS_H
