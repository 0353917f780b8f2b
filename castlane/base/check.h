#ifndef CASTLANE_BASE_CHECK_H
#define CASTLANE_BASE_CHECK_H

#include <cstddef>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "base/log_message.h"

// Failed checks log a FATAL line through the base log facility and the caller continues.
namespace base {

// "names (first vs. second)", for a comparison that failed.
std::unique_ptr<std::string> makeCheckOpString(int first, int second, const char* names);
std::unique_ptr<std::string> makeCheckOpString(unsigned long first, unsigned long second,
                                               const char* names);
std::unique_ptr<std::string> makeCheckOpString(unsigned long long first,
                                               unsigned long long second, const char* names);
std::unique_ptr<std::string> makeCheckOpString(unsigned int first, unsigned int second,
                                               const char* names);
// The 32-bit second value is printed as a signed number.
std::unique_ptr<std::string> makeCheckOpString(unsigned long first, unsigned int second,
                                               const char* names);
std::unique_ptr<std::string> makeCheckOpString(unsigned long long first, unsigned int second,
                                               const char* names);
std::unique_ptr<std::string> makeCheckOpString(unsigned int first, unsigned long second,
                                               const char* names);
std::unique_ptr<std::string> makeCheckOpString(unsigned int first, unsigned long long second,
                                               const char* names);
std::unique_ptr<std::string> makeCheckOpString(const std::string& first,
                                               const std::string& second, const char* names);

template <typename Value>
void makeCheckOpValueString(std::ostream* out, const Value& value) {
  *out << value;
}
void makeCheckOpValueString(std::ostream* out, std::nullptr_t);

// Other value types, written as their stream insertion writes them.
template <typename First, typename Second>
std::unique_ptr<std::string> makeCheckOpString(const First& first, const Second& second,
                                               const char* names) {
  std::ostringstream text;
  text << names << " (";
  makeCheckOpValueString(&text, first);
  text << " vs. ";
  makeCheckOpValueString(&text, second);
  text << ')';
  return std::make_unique<std::string>(text.str());
}

#define BASE_DEFINE_CHECK_OP_IMPL(name, op)                                              \
  template <typename First, typename Second>                                             \
  std::unique_ptr<std::string> check##name##Impl(const First& first, const Second& second, \
                                                 const char* names) {                    \
    if (first op second) {                                                               \
      return nullptr;                                                                    \
    }                                                                                    \
    return makeCheckOpString(first, second, names);                                      \
  }
BASE_DEFINE_CHECK_OP_IMPL(EQ, ==)
BASE_DEFINE_CHECK_OP_IMPL(NE, !=)
BASE_DEFINE_CHECK_OP_IMPL(LE, <=)
BASE_DEFINE_CHECK_OP_IMPL(LT, <)
BASE_DEFINE_CHECK_OP_IMPL(GE, >=)
BASE_DEFINE_CHECK_OP_IMPL(GT, >)
#undef BASE_DEFINE_CHECK_OP_IMPL

}  // namespace base

#define CHECK(condition)                  \
  (condition) ? (void)0                   \
              : ::base::LogMessageVoidify() & \
                    ::base::LogMessage(__FILE__, __LINE__, #condition).stream()

// The switch keeps a following `else` from binding to the macro's own `if`.
#define BASE_CHECK_OP(name, op, first, second)                                          \
  switch (0)                                                                            \
  case 0:                                                                               \
  default:                                                                              \
    if (auto baseCheckResult =                                                          \
            ::base::check##name##Impl((first), (second), #first " " #op " " #second);   \
        !baseCheckResult)                                                               \
      ;                                                                                 \
    else                                                                                \
      ::base::LogMessage(__FILE__, __LINE__, std::move(baseCheckResult)).stream()

#define CHECK_EQ(first, second) BASE_CHECK_OP(EQ, ==, first, second)
#define CHECK_NE(first, second) BASE_CHECK_OP(NE, !=, first, second)
#define CHECK_LE(first, second) BASE_CHECK_OP(LE, <=, first, second)
#define CHECK_LT(first, second) BASE_CHECK_OP(LT, <, first, second)
#define CHECK_GE(first, second) BASE_CHECK_OP(GE, >=, first, second)
#define CHECK_GT(first, second) BASE_CHECK_OP(GT, >, first, second)

#endif  // CASTLANE_BASE_CHECK_H
