#ifndef CASTLANE_BASE_BYTE_ARRAY_H
#define CASTLANE_BASE_BYTE_ARRAY_H

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace google::protobuf {
class MessageLite;
}  // namespace google::protobuf

namespace base {

// Raw bytes as the protocol code and the authenticators pass them around.
using ByteArray = std::vector<std::uint8_t>;

// A copy of `size` bytes at `data`; empty for a null pointer or a size of 0.
ByteArray fromData(const void* data, std::size_t size);
ByteArray fromStdString(std::string_view text);
std::string toStdString(const ByteArray& bytes);

// Upper-case hexadecimal, two digits per byte.
std::string toHex(const ByteArray& bytes);
// Reads hex digits from the right, skipping every other character; an odd digit count leaves
// the leftmost digit alone in the first byte.
ByteArray fromHex(std::string_view text);

ByteArray serialize(const google::protobuf::MessageLite& message);

// Shorter arrays order first; equal lengths compare bytewise as unsigned values and give the
// comparison's own sign (not reduced to -1 and 1).
int compare(const ByteArray& a, const ByteArray& b);

// Writes the same text as toHex.
std::ostream& operator<<(std::ostream& out, const ByteArray& bytes);

}  // namespace base

#endif  // CASTLANE_BASE_BYTE_ARRAY_H
