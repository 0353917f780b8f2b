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

  const char* functionName() const { return functionName_; }
  const char* fileName() const { return fileName_; }
  int lineNumber() const { return lineNumber_; }
  const void* programCounter() const { return programCounter_; }

  // "function@file:line" when both names are known, otherwise "pc:" and the program counter.
  std::string toString(PathType pathType) const;

 private:
  const char* functionName_ = nullptr;
  const char* fileName_ = nullptr;
  int lineNumber_ = -1;
  const void* programCounter_ = nullptr;
};

}  // namespace base

#define FROM_HERE ::base::Location::createFromHere(__func__, __FILE__, __LINE__)

#endif  // CASTLANE_BASE_LOCATION_H
