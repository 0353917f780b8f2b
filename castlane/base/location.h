#ifndef CASTLANE_BASE_LOCATION_H
#define CASTLANE_BASE_LOCATION_H

#include <string>

namespace base {

// Where something was created in the source: posted tasks and some log lines carry one.
class Location {
 public:
  enum PathType { FullPath = 0, FileNameOnly = 1 };

  Location() = default;
  Location(const char* fileName, const void* programCounter);
  Location(const char* functionName, const char* fileName, int lineNumber,
           const void* programCounter);

  // Records the caller's return address as the program counter.
  static Location createFromHere(const char* fileName);
  static Location createFromHere(const char* functionName, const char* fileName, int lineNumber);

  const char* functionName() const { return function_name_; }
  const char* fileName() const { return file_name_; }
  int lineNumber() const { return line_number_; }
  const void* programCounter() const { return program_counter_; }

  // "function@file:line" when both names are known, otherwise "pc:" and the program counter.
  std::string toString(PathType pathType) const;

 private:
  const char* function_name_ = nullptr;
  const char* file_name_ = nullptr;
  int line_number_ = -1;
  const void* program_counter_ = nullptr;
};

}  // namespace base

#define FROM_HERE ::base::Location::createFromHere(__func__, __FILE__, __LINE__)

#endif  // CASTLANE_BASE_LOCATION_H
