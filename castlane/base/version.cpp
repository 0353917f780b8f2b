#include "base/version.h"

#include <algorithm>

#include "base/string_number_conversions.h"

namespace base {

namespace {

constexpr std::string_view kWildcardSuffix = ".*";

// Appends the components of `text` to `components` one by one; false at the first piece
// that is not acceptable, leaving what was appended before it.
bool parseComponents(std::string_view text, std::vector<std::uint32_t>* components) {
  if (text.empty()) {
    return false;
  }
  bool first = true;
  while (true) {
    const std::size_t dot = text.find('.');
    const std::string_view piece = text.substr(0, dot);
    unsigned int value = 0;
    if (piece.empty() || piece.front() == '+' || !stringToUint(piece, &value)) {
      return false;
    }
    // Only the first component is held to its plain decimal form: 1.02 is 1.2, 01.2 is not.
    if (first && numberToString(value) != piece) {
      return false;
    }
    components->push_back(value);
    first = false;
    if (dot == std::string_view::npos) {
      return true;
    }
    text.remove_prefix(dot + 1);
  }
}

// Component-wise comparison in which the longer list wins only by a non-zero extra component.
int compareComponents(const std::vector<std::uint32_t>& left,
                      const std::vector<std::uint32_t>& right) {
  const std::size_t shared = std::min(left.size(), right.size());
  for (std::size_t i = 0; i < shared; ++i) {
    if (left[i] != right[i]) {
      return left[i] > right[i] ? 1 : -1;
    }
  }
  const auto anyNonZero = [shared](const std::vector<std::uint32_t>& list) {
    return std::any_of(list.begin() + static_cast<std::ptrdiff_t>(shared), list.end(),
                       [](std::uint32_t value) { return value != 0; });
  };
  if (anyNonZero(left)) {
    return 1;
  }
  if (anyNonZero(right)) {
    return -1;
  }
  return 0;
}

}  // namespace

Version::Version(std::uint32_t major, std::uint32_t minor, std::uint32_t build,
                 std::uint32_t patch)
    : components_{major, minor, build, patch} {}

Version::Version(std::string_view text) {
  std::vector<std::uint32_t> parsed;
  if (parseComponents(text, &parsed)) {
    components_ = std::move(parsed);
  }
}

Version::Version(std::vector<std::uint32_t> components) : components_(std::move(components)) {}

bool Version::isValidWildcardString(std::string_view wildcard) {
  if (wildcard.ends_with(kWildcardSuffix)) {
    wildcard.remove_suffix(kWildcardSuffix.size());
  }
  return Version(wildcard).isValid();
}

int Version::compareTo(const Version& other) const {
  if (!other.isValid()) {
    return isValid() ? 0 : 1;
  }
  if (!isValid()) {
    return 0;
  }
  return compareComponents(components_, other.components_);
}

int Version::compareToWildcardString(std::string_view wildcard) const {
  if (!wildcard.ends_with(kWildcardSuffix)) {
    return compareTo(Version(wildcard));
  }
  wildcard.remove_suffix(kWildcardSuffix.size());
  std::vector<std::uint32_t> prefix;
  parseComponents(wildcard, &prefix);  // a partial prefix still counts; callers validate
  const int result = compareComponents(components_, prefix);
  if (result != 1 || components_.empty() || prefix.empty()) {
    return result == 1 ? 0 : result;
  }
  // Greater only through components beyond the pattern: the pattern matches.
  const std::size_t shared = std::min(components_.size(), prefix.size());
  return std::equal(prefix.begin(), prefix.begin() + static_cast<std::ptrdiff_t>(shared),
                    components_.begin())
             ? 0
             : 1;
}

std::string Version::toString() const {
  std::string text;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (i > 0) {
      text += '.';
    }
    text += numberToString(components_[i]);
  }
  return text;
}

bool operator==(const Version& left, const Version& right) { return left.compareTo(right) == 0; }
bool operator!=(const Version& left, const Version& right) { return left.compareTo(right) != 0; }
bool operator<(const Version& left, const Version& right) { return left.compareTo(right) < 0; }
bool operator<=(const Version& left, const Version& right) { return left.compareTo(right) <= 0; }
bool operator>(const Version& left, const Version& right) { return left.compareTo(right) > 0; }
bool operator>=(const Version& left, const Version& right) { return left.compareTo(right) >= 0; }

std::ostream& operator<<(std::ostream& stream, const Version& version) {
  return stream << version.toString();
}

}  // namespace base
