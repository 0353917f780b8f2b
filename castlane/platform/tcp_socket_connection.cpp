#include "platform/tcp_socket_connection.h"

#include <asio/connect.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <vector>

#include "zephcc/zephcc.h"

namespace zephcc::platform {

namespace {
constexpr std::size_t kReadBufferBytes = 4096;

zephcc_result_e ResultForError(const asio::error_code& error) {
  return error == asio::error::timed_out ? ZEPHCC_RESULT_TIMEOUT : ZEPHCC_RESULT_IO_ERROR;
}
}  // namespace

// One Write or Read handed to the I/O thread, and the caller waiting for it.
struct TcpSocketConnection::Completion {
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  asio::error_code error;
  std::size_t count = 0;

  void Finish(const asio::error_code& result, std::size_t transferred) {
    {
      std::lock_guard lock(mutex);
      done = true;
      error = result;
      count = transferred;
    }
    finished.notify_all();
  }
};

TcpSocketConnection::TcpSocketConnection() : socket_(io_) {}

TcpSocketConnection::~TcpSocketConnection() { Close(); }

zephcc_result_e TcpSocketConnection::ConnectTo(const std::string& host, const std::string& port,
                                               std::uint32_t timeout_ms) {
  io_.restart();
  CloseSocket();
  socket_ = asio::ip::tcp::socket(io_);

  asio::error_code error = asio::error::operation_aborted;
  bool done = false;
  bool timed_out = false;
  asio::ip::tcp::resolver resolver(io_);
  asio::steady_timer timer(io_, std::chrono::milliseconds(timeout_ms));

  resolver.async_resolve(
      host, port,
      [&](const asio::error_code& resolve_error, asio::ip::tcp::resolver::results_type endpoints) {
        if (done) return;
        if (resolve_error) {
          done = true;
          error = resolve_error;
          timer.cancel();
          return;
        }
        asio::async_connect(socket_, endpoints,
                            [&](const asio::error_code& connect_error, const auto&) {
                              if (done) return;
                              done = true;
                              error = connect_error;
                              timer.cancel();
                            });
      });
  timer.async_wait([&](const asio::error_code& timer_error) {
    if (timer_error == asio::error::operation_aborted || done) return;
    timed_out = true;
    resolver.cancel();
    // Closing the socket ends the pending connect with a cancellation.
    CloseSocket();
  });
  io_.run();

  if (!error) {
    std::lock_guard lock(state_mutex_);
    connected_ = true;
    closed_ = false;
    return ZEPHCC_RESULT_OK;
  }
  if (timed_out) return ZEPHCC_RESULT_TIMEOUT;
  return ResultForError(error);
}

void TcpSocketConnection::StartIoThread() {
  io_.restart();
  work_guard_.emplace(io_.get_executor());
  io_thread_ = std::thread([this] { io_.run(); });
}

zephcc_result_e TcpSocketConnection::Write(const std::uint8_t* data, std::size_t length) {
  if (data == nullptr || length == 0) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  {
    std::lock_guard lock(state_mutex_);
    if (!connected_ || closed_) return ZEPHCC_RESULT_BAD_STATE;
  }
  auto buffer = std::make_shared<std::vector<std::uint8_t>>(data, data + length);
  std::lock_guard write_lock(write_mutex_);
  auto completion = std::make_shared<Completion>();
  {
    // Posting under the state lock keeps the I/O thread alive for this task: Close
    // releases the work guard only after it has marked the connection closed.
    std::lock_guard lock(state_mutex_);
    if (!connected_ || closed_) return ZEPHCC_RESULT_BAD_STATE;
    asio::post(io_, [this, buffer, completion] {
      if (!IsConnected() || !socket_.is_open()) {
        completion->Finish(asio::error::not_connected, 0);
        return;
      }
      asio::async_write(socket_, asio::buffer(*buffer),
                        [buffer, completion](const asio::error_code& error, std::size_t count) {
                          completion->Finish(error, count);
                        });
    });
  }
  return WaitFor(*completion, false);
}

zephcc_result_e TcpSocketConnection::Read(std::string* out) {
  if (out == nullptr) return ZEPHCC_RESULT_INVALID_ARGUMENT;
  out->clear();
  {
    std::lock_guard lock(state_mutex_);
    if (!connected_ || closed_) return ZEPHCC_RESULT_BAD_STATE;
  }
  std::lock_guard read_lock(read_mutex_);
  auto buffer = std::make_shared<std::vector<char>>(kReadBufferBytes);
  auto completion = std::make_shared<Completion>();
  {
    std::lock_guard lock(state_mutex_);
    if (!connected_ || closed_) return ZEPHCC_RESULT_BAD_STATE;
    asio::post(io_, [this, buffer, completion] {
      if (!IsConnected() || !socket_.is_open()) {
        completion->Finish(asio::error::not_connected, 0);
        return;
      }
      socket_.async_read_some(
          asio::buffer(*buffer),
          [buffer, completion](const asio::error_code& error, std::size_t count) {
            completion->Finish(error, count);
          });
    });
  }
  const zephcc_result_e result = WaitFor(*completion, true);
  if (result == ZEPHCC_RESULT_OK) out->assign(buffer->data(), completion->count);
  return result;
}

zephcc_result_e TcpSocketConnection::WaitFor(Completion& completion, bool transferred) {
  std::unique_lock lock(completion.mutex);
  completion.finished.wait(lock, [&] { return completion.done; });
  if (transferred) {
    // A read succeeds with the bytes it got; an end of stream has none.
    if (completion.count > 0) return ZEPHCC_RESULT_OK;
    return ResultForError(completion.error);
  }
  return completion.error ? ResultForError(completion.error) : ZEPHCC_RESULT_OK;
}

void TcpSocketConnection::Close() {
  // Serialises closers, so a second Close returns only once the socket is gone.
  std::lock_guard close_lock(close_mutex_);
  std::thread io_thread;
  bool on_io_thread = false;
  {
    std::lock_guard lock(state_mutex_);
    connected_ = false;
    closed_ = true;
    if (io_thread_.joinable()) {
      // The socket belongs to the I/O thread while it runs; closing it there cancels a
      // pending Write or Read, whose callers then return.
      asio::post(io_, [this] { CloseSocket(); });
      work_guard_.reset();
      on_io_thread = io_thread_.get_id() == std::this_thread::get_id();
      if (!on_io_thread) io_thread = std::move(io_thread_);
    }
  }
  if (io_thread.joinable()) io_thread.join();
  if (!on_io_thread) CloseSocket();
}

bool TcpSocketConnection::IsConnected() {
  std::lock_guard lock(state_mutex_);
  return connected_ && !closed_;
}

void TcpSocketConnection::CloseSocket() {
  if (!socket_.is_open()) return;
  asio::error_code ignored;
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_.cancel(ignored);
  socket_.close(ignored);
}

}  // namespace zephcc::platform
