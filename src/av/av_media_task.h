#ifndef ZEPH_AV_AV_MEDIA_TASK_H
#define ZEPH_AV_AV_MEDIA_TASK_H

#include <QMetaType>

#include <memory>

// Base of every queued work record of the media pipeline. The receiving side recognises a
// record by its type number and, where it carries data, by a dynamic cast.
class AVMediaTask {
 public:
  explicit AVMediaTask(int type) : type_(type) {}
  virtual ~AVMediaTask() = default;

  int type() const { return type_; }
  void setType(int type) { type_ = type; }

 private:
  int type_;
};

using AVMediaTaskPtr = std::shared_ptr<AVMediaTask>;

Q_DECLARE_METATYPE(AVMediaTaskPtr)

#endif  // ZEPH_AV_AV_MEDIA_TASK_H
