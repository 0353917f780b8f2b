#ifndef VIDORA_BASE_XARRAY_H
#define VIDORA_BASE_XARRAY_H

#include <algorithm>
#include <bit>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

// The library's growable array. A fixed number of extra slots beyond the count always exists
// and holds zero elements (text arrays keep their terminator there). Growth that is not an
// exact reservation makes the capacity the smallest power of two holding count + extra.
// Elements are moved as whole bytes, so only trivially copyable types are allowed.
template <typename T>
class XArray {
  static_assert(std::is_trivially_copyable_v<T>, "XArray moves its elements bytewise");

 public:
  explicit XArray(uint8_t extra = 0) : extra_(extra) {}
  XArray(const XArray& other) : extra_(other.extra_) { CopyFrom(other); }
  XArray(XArray&& other) noexcept
      : buffer_(std::move(other.buffer_)),
        capacity_(std::exchange(other.capacity_, 0)),
        count_(std::exchange(other.count_, 0)),
        extra_(other.extra_) {}
  XArray& operator=(const XArray& other) {
    if (this != &other) {
      extra_ = other.extra_;
      CopyFrom(other);
    }
    return *this;
  }
  XArray& operator=(XArray&& other) noexcept {
    if (this != &other) {
      buffer_ = std::move(other.buffer_);
      capacity_ = std::exchange(other.capacity_, 0);
      count_ = std::exchange(other.count_, 0);
      extra_ = other.extra_;
    }
    return *this;
  }
  virtual ~XArray() = default;

  // Makes room for n elements plus the extra slots; n below the count cuts the count.
  // exact reserves exactly that much, else the next power of two. n + extra <= 0 frees all.
  virtual void Reserve(int64_t n, bool exact) {
    if (n < count_) count_ = std::max<int64_t>(n, 0);
    const int64_t need = n + extra_;
    if (need <= 0) {
      buffer_.reset();
      capacity_ = 0;
      count_ = 0;
      return;
    }
    const int64_t capacity =
        exact ? need : static_cast<int64_t>(std::bit_ceil(static_cast<uint64_t>(need)));
    auto buffer = std::make_unique<T[]>(static_cast<size_t>(capacity));
    if (buffer_) std::copy_n(buffer_.get(), std::min(count_, need), buffer.get());
    buffer_ = std::move(buffer);
    capacity_ = capacity;
    ZeroExtra();
  }

  // Inserts n items at index (clamped into 0 ... count); appending is inserting at count.
  void Insert(int64_t index, const T* items, int64_t n) {
    if (n <= 0) return;
    index = std::clamp<int64_t>(index, 0, count_);
    if (count_ + n + extra_ > capacity_) Reserve(count_ + n, false);
    std::copy_backward(buffer_.get() + index, buffer_.get() + count_,
                       buffer_.get() + count_ + n);
    std::copy_n(items, n, buffer_.get() + index);
    count_ += n;
    ZeroExtra();
  }
  void Append(const T* items, int64_t n) { Insert(count_, items, n); }
  void Append(const T& item) { Insert(count_, &item, 1); }

  // Removes up to n elements from index on; the rest moves down.
  void Remove(int64_t index, int64_t n) {
    if (index < 0 || index >= count_ || n <= 0) return;
    n = std::min(n, count_ - index);
    std::copy(buffer_.get() + index + n, buffer_.get() + count_, buffer_.get() + index);
    count_ -= n;
    ZeroExtra();
  }
  // Count 0; the buffer is kept.
  void Clear() {
    count_ = 0;
    ZeroExtra();
  }

  T* Data() { return buffer_.get(); }
  const T* Data() const { return buffer_.get(); }
  int64_t Count() const { return count_; }
  int64_t Capacity() const { return capacity_; }
  uint8_t Extra() const { return extra_; }
  T& operator[](int64_t index) { return buffer_[index]; }
  const T& operator[](int64_t index) const { return buffer_[index]; }

 private:
  void CopyFrom(const XArray& other) {
    buffer_.reset();
    capacity_ = 0;
    count_ = 0;
    if (!other.buffer_) return;
    buffer_ = std::make_unique<T[]>(static_cast<size_t>(other.capacity_));
    std::copy_n(other.buffer_.get(), other.count_ + other.extra_ <= other.capacity_
                                         ? other.count_ + other.extra_
                                         : other.count_,
                buffer_.get());
    capacity_ = other.capacity_;
    count_ = other.count_;
  }
  void ZeroExtra() {
    for (int64_t i = count_; i < count_ + extra_ && i < capacity_; ++i) buffer_[i] = T{};
  }

  std::unique_ptr<T[]> buffer_;
  int64_t capacity_ = 0;
  int64_t count_ = 0;
  uint8_t extra_;
};

#endif  // VIDORA_BASE_XARRAY_H
