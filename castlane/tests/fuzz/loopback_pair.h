#ifndef CASTLANE_TESTS_FUZZ_LOOPBACK_PAIR_H
#define CASTLANE_TESTS_FUZZ_LOOPBACK_PAIR_H

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

namespace castlane::testing {

// A connected TCP pair over loopback, both ends on `io`: `peer` for the fuzzer, `accepted` for
// the channel under test. One listener serves the whole run.
struct LoopbackPair {
  explicit LoopbackPair(asio::io_context& io) : peer(io), accepted(io) {
    static asio::io_context listenIo;
    static asio::ip::tcp::acceptor acceptor(listenIo, {asio::ip::address_v4::loopback(), 0});
    peer.connect(acceptor.local_endpoint());
    acceptor.accept(accepted);
  }

  asio::ip::tcp::socket peer;
  asio::ip::tcp::socket accepted;
};

}  // namespace castlane::testing

#endif  // CASTLANE_TESTS_FUZZ_LOOPBACK_PAIR_H
