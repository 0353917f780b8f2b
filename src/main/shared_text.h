#ifndef ZEPH_MAIN_SHARED_TEXT_H
#define ZEPH_MAIN_SHARED_TEXT_H

#include <QString>

#include <mutex>

// A text that one thread replaces whole while others read it: readers get a copy of
// either the old or the new text, never a mixture.
class SharedText {
 public:
  QString get() const {
    std::lock_guard lock(mutex_);
    return text_;
  }
  void set(const QString& text) {
    std::lock_guard lock(mutex_);
    text_ = text;
  }

 private:
  mutable std::mutex mutex_;
  QString text_;
};

#endif  // ZEPH_MAIN_SHARED_TEXT_H
