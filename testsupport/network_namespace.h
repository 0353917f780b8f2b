#ifndef ZEPH_TESTSUPPORT_NETWORK_NAMESPACE_H
#define ZEPH_TESTSUPPORT_NETWORK_NAMESPACE_H

#include <memory>
#include <string>

namespace zeph::testing {

// A private network namespace that the calling process enters: lo, and a veth pair whose two
// ends both stay inside, with multicast (239.0.0.0/8) routed out of the first end only. What
// the process and its children send, multicast included, never leaves the namespace.
// Needs root. Enter it at the start of main(), before any thread exists: a namespace applies
// to the thread that enters it and to the threads and processes started afterwards.
class NetworkNamespace {
 public:
  static constexpr const char* kFirstAddress = "10.78.0.1";   // first end, multicast on
  static constexpr const char* kSecondAddress = "10.78.0.2";  // second end, multicast off
  static constexpr const char* kFirstInterface = "zdl0";

  // nullptr (with `why` filled) when it cannot be made.
  static std::unique_ptr<NetworkNamespace> enter(std::string* why = nullptr);
  ~NetworkNamespace();
  NetworkNamespace(const NetworkNamespace&) = delete;
  NetworkNamespace& operator=(const NetworkNamespace&) = delete;

 private:
  NetworkNamespace() = default;
  std::string name_;
};

}  // namespace zeph::testing

#endif  // ZEPH_TESTSUPPORT_NETWORK_NAMESPACE_H
