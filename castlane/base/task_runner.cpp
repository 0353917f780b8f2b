#include "base/task_runner.h"

namespace base {
namespace {

// Owns the object until the posted task deletes it or, unrun, lets go of the helper.
class DeleteHelper {
 public:
  using Deleter = void (*)(const void*);
  DeleteHelper(Deleter deleter, const void* object) : deleter_(deleter), object_(object) {}
  DeleteHelper(const DeleteHelper&) = delete;
  DeleteHelper& operator=(const DeleteHelper&) = delete;
  ~DeleteHelper() { doDelete(); }

  void doDelete() {
    if (deleter_ && object_) {
      deleter_(object_);
      deleter_ = nullptr;
      object_ = nullptr;
    }
  }

 private:
  Deleter deleter_;
  const void* object_;
};

}  // namespace

void TaskRunner::deleteSoonInternal(Deleter deleter, const void* object) {
  auto helper = std::make_shared<DeleteHelper>(deleter, object);
  postNonNestableTask([helper] { helper->doDelete(); });
}

}  // namespace base
