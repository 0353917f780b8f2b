#ifndef CASTLANE_BASE_VERSION_H
#define CASTLANE_BASE_VERSION_H

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace proto {
class Version;
}  // namespace proto

namespace base {

// A dotted version number of any length, such as 6.1.0. An empty component list is the
// invalid version. Missing trailing components compare as zero, so 1.2 equals 1.2.0.
class Version {
 public:
  Version() = default;
  Version(std::uint32_t major, std::uint32_t minor, std::uint32_t build, std::uint32_t patch);
  // Strict parse: digits separated by single dots, the first component without leading
  // zeros or a sign. Anything else gives the invalid version.
  explicit Version(std::string_view text);
  // Taken as given, without validation.
  explicit Version(std::vector<std::uint32_t> components);

  bool isValid() const { return !components_.empty(); }
  // A version text, optionally followed by ".*".
  static bool isValidWildcardString(std::string_view wildcard);

  // -1, 0 or 1. Against an invalid version a valid one compares equal; two invalid versions
  // give 1 (the left one counts as greater).
  int compareTo(const Version& other) const;
  // As compareTo, where a pattern ending in ".*" matches every version that starts with it.
  int compareToWildcardString(std::string_view wildcard) const;

  const std::vector<std::uint32_t>& components() const { return components_; }
  std::string toString() const;

  // The first three components as major, minor and patch (missing ones 0, further ones
  // dropped). Defined beside the remote-session messages (base/records), which callers of
  // these two include.
  proto::Version toProto() const;
  // Always four components: major, minor, patch and 0.
  static Version fromProto(const proto::Version& message);

 private:
  std::vector<std::uint32_t> components_;
};

bool operator==(const Version& left, const Version& right);
bool operator!=(const Version& left, const Version& right);
bool operator<(const Version& left, const Version& right);
bool operator<=(const Version& left, const Version& right);
bool operator>(const Version& left, const Version& right);
bool operator>=(const Version& left, const Version& right);
std::ostream& operator<<(std::ostream& stream, const Version& version);

}  // namespace base

#endif  // CASTLANE_BASE_VERSION_H
