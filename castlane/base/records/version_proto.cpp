// The proto::Version form of base::Version, kept beside the remote-session messages so that
// the base layer itself needs no generated code.
#include "proto/common.pb.h"

// glibc's <sys/sysmacros.h> defines function-like macros named after the message's major and
// minor accessors; none may be in force where they are called.
#undef major
#undef minor

#include "base/version.h"

namespace base {

proto::Version Version::toProto() const {
  proto::Version message;
  const std::vector<std::uint32_t>& parts = components();
  if (parts.size() > 0) message.set_major(parts[0]);
  if (parts.size() > 1) message.set_minor(parts[1]);
  if (parts.size() > 2) message.set_patch(parts[2]);
  return message;
}

Version Version::fromProto(const proto::Version& message) {
  return Version(message.major(), message.minor(), message.patch(), 0);
}

}  // namespace base
