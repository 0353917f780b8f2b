#include "base/check.h"

#include <cstdint>

namespace base {

namespace {

template <typename First, typename Second>
std::unique_ptr<std::string> checkOpText(const First& first, const Second& second,
                                         const char* names) {
  std::ostringstream text;
  text << names << " (" << first << " vs. " << second << ')';
  return std::make_unique<std::string>(text.str());
}

}  // namespace

std::unique_ptr<std::string> makeCheckOpString(int first, int second, const char* names) {
  return checkOpText(first, second, names);
}

std::unique_ptr<std::string> makeCheckOpString(unsigned long first, unsigned long second,
                                               const char* names) {
  return checkOpText(first, second, names);
}

std::unique_ptr<std::string> makeCheckOpString(unsigned long long first,
                                               unsigned long long second, const char* names) {
  return checkOpText(first, second, names);
}

std::unique_ptr<std::string> makeCheckOpString(unsigned int first, unsigned int second,
                                               const char* names) {
  return checkOpText(first, second, names);
}

std::unique_ptr<std::string> makeCheckOpString(unsigned long first, unsigned int second,
                                               const char* names) {
  return checkOpText(first, static_cast<std::int32_t>(second), names);
}

std::unique_ptr<std::string> makeCheckOpString(unsigned long long first, unsigned int second,
                                               const char* names) {
  return checkOpText(first, static_cast<std::int32_t>(second), names);
}

std::unique_ptr<std::string> makeCheckOpString(unsigned int first, unsigned long second,
                                               const char* names) {
  return checkOpText(first, second, names);
}

std::unique_ptr<std::string> makeCheckOpString(unsigned int first, unsigned long long second,
                                               const char* names) {
  return checkOpText(first, second, names);
}

std::unique_ptr<std::string> makeCheckOpString(const std::string& first,
                                               const std::string& second, const char* names) {
  return checkOpText(first, second, names);
}

void makeCheckOpValueString(std::ostream* out, std::nullptr_t) {
  *out << "nullptr";
}

}  // namespace base
