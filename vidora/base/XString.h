#ifndef VIDORA_BASE_XSTRING_H
#define VIDORA_BASE_XSTRING_H

#include <cstdint>

#include "base/XByteArray.h"

class XStringList;
class XWString;

// The library's text: UTF-8 bytes (not checked) always followed by a NUL. Value semantics:
// every operation that yields text returns a new string. Positions and lengths are 32-bit;
// kToEnd is the count the library passes to mean "up to the end". Nothing reports errors:
// positions are clamped, searches give -1, parses give 0 with ok false.
class XString {
 public:
  static constexpr int kToEnd = 0x7ffffff;

  XString();
  XString(const XString& other);
  // Copies; the source becomes empty and keeps its buffer.
  XString(XString&& other) noexcept;
  XString(const char* text);  // NOLINT(google-explicit-constructor): texts convert freely
  XString(const char* text, int length);
  XString(int value, bool hex);
  XString(long long value, bool hex);
  XString(float value, int precision);
  XString(double value, int precision);
  // The UTF-8 encoding; empty when any character is negative or a surrogate.
  XString(const wchar_t* text);  // NOLINT(google-explicit-constructor)
  explicit XString(wchar_t character);
  explicit XString(const XByteArray& bytes);

  // The text xvsnprintf makes in a 1024-byte buffer (cut at 1023 bytes).
  static XString Format(const char* format, ...);

  XString& operator=(const XString& other);
  XString& operator=(XString&& other) noexcept;
  XString operator+(const XString& other) const;
  XString operator+=(const XString& other);
  XString operator<<(const XString& other);
  XString operator<<(const char* text);
  bool operator==(const XString& other) const;
  bool operator==(const char* text) const;
  bool operator!=(const XString& other) const { return !(*this == other); }
  bool operator!=(const char* text) const { return !(*this == text); }
  char& operator[](long long index) { return Bytes()[index]; }
  char operator[](long long index) const { return Bytes()[index]; }

  int Size() const { return static_cast<int>(bytes_.Count()); }
  bool Empty() const { return bytes_.Count() == 0; }
  // With a null target the string's own bytes; otherwise the text is copied into target.
  char* ToCString(XString* target = nullptr);
  const char* ToCString() const { return Bytes(); }
  XByteArray ToByteArray() const;
  XWString ToWString() const;

  int ToInt32(bool hex = false, bool* ok = nullptr) const;
  long long ToInt64(bool hex = false, bool* ok = nullptr) const;
  float ToSingle(bool* ok = nullptr) const;
  double ToDouble(bool* ok = nullptr) const;

  XString ToUpper() const;
  XString ToLower() const;
  XString TrimBegin(char c = ' ', bool ignoreCase = false) const;
  XString TrimEnd(char c = ' ', bool ignoreCase = false) const;
  XString Trim(char c = ' ', bool ignoreCase = false) const;

  int IndexOf(const char* text, int start = 0, bool ignoreCase = false) const;
  int LastIndexOf(const char* text, int start = kToEnd, bool ignoreCase = false) const;
  bool StartWith(const char* text, bool ignoreCase = false) const;
  bool EndWith(const char* text, bool ignoreCase = false) const;

  XString Insert(const char* text, int position) const;
  XString Remove(int start, int count) const;
  XString Substring(int start, int count = kToEnd) const;
  XString PadLeft(int width, char c) const;
  XString PadRight(int width, char c) const;
  XString Replace(const char* oldText, const char* newText, bool ignoreCase = false) const;
  XStringList Split(const char* separator, bool skipBlank = false) const;

 private:
  char* Bytes() { return reinterpret_cast<char*>(bytes_.Data()); }
  const char* Bytes() const { return reinterpret_cast<const char*>(bytes_.Data()); }
  void Assign(const char* text, int64_t length);
  void Append(const char* text, int64_t length);

  XByteArray bytes_;  // extra 1: the NUL after the text
};

#endif  // VIDORA_BASE_XSTRING_H
