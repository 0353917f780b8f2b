#include "proto/envelope_codec.h"

#include <google/protobuf/message_lite.h>

#include <climits>

namespace proto {

zephcc_result_e SerializeEnvelope(const google::protobuf::MessageLite& envelope, std::size_t limit,
                                  base::ByteArray& out) {
  out.clear();
  const std::size_t size = envelope.ByteSizeLong();
  // The size check comes first so that the int the runtime takes below cannot overflow.
  if (size == 0 || size > limit || size > static_cast<std::size_t>(INT_MAX)) {
    return ZEPHCC_RESULT_IO_ERROR;
  }
  out.resize(size);
  if (!envelope.SerializeToArray(out.data(), static_cast<int>(size))) {
    out.clear();
    return ZEPHCC_RESULT_IO_ERROR;
  }
  return ZEPHCC_RESULT_OK;
}

zephcc_result_e ParseEnvelope(const void* data, std::size_t size,
                              google::protobuf::MessageLite& envelope) {
  envelope.Clear();
  if (data == nullptr || size == 0 || size > kMaxEnvelopeBytes) {
    return ZEPHCC_RESULT_INVALID_ARGUMENT;
  }
  if (!envelope.ParseFromArray(data, static_cast<int>(size))) {
    envelope.Clear();
    return ZEPHCC_RESULT_IO_ERROR;
  }
  return ZEPHCC_RESULT_OK;
}

}  // namespace proto
