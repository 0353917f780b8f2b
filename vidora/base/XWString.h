#ifndef VIDORA_BASE_XWSTRING_H
#define VIDORA_BASE_XWSTRING_H

#include "base/XArray.h"

class XString;
class XWStringList;

// Wide-character twin of XString: the same operations and rules over 32-bit characters,
// with overloads that take UTF-8 texts and decode them first. Used where one element per
// character is needed, such as laying out glyphs.
class XWString {
 public:
  static constexpr int kToEnd = 0x7ffffff;

  XWString();
  XWString(const XWString& other);
  // Copies; the source is left empty with capacity 1.
  XWString(XWString&& other) noexcept;
  // UTF-8 input; text the conversion rejects (an encoded surrogate) gives an empty string.
  XWString(const char* text);  // NOLINT(google-explicit-constructor)
  XWString(const char* text, int length);  // length 0: up to the NUL
  explicit XWString(wchar_t character);
  XWString(const wchar_t* text);  // NOLINT(google-explicit-constructor)
  XWString(const wchar_t* text, int length);
  XWString(int value, bool hex);
  XWString(long long value, bool hex);
  XWString(float value, int precision);
  XWString(double value, int precision);

  // Formats with xvsnprintf into 1024 bytes (cut at 1023), then decodes.
  static XWString Format(const char* format, ...);

  XWString& operator=(const XWString& other);
  XWString& operator=(XWString&& other) noexcept;
  XWString operator+(const XWString& other) const;
  XWString operator+=(const XWString& other);
  bool operator==(const XWString& other) const;
  bool operator==(const wchar_t* text) const;
  bool operator!=(const XWString& other) const { return !(*this == other); }
  bool operator!=(const wchar_t* text) const { return !(*this == text); }
  wchar_t& operator[](int index) { return chars_[index]; }
  wchar_t operator[](int index) const { return chars_[index]; }

  int Size() const { return static_cast<int>(chars_.Count()); }
  bool Empty() const { return chars_.Count() == 0; }
  wchar_t* ToCString(XWString* target = nullptr);
  const wchar_t* ToCString() const { return chars_.Data(); }
  // The UTF-8 encoding; empty when any character is negative or a surrogate.
  XString ToString() const;

  int ToInt32(bool hex = false, bool* ok = nullptr) const;
  long long ToInt64(bool hex = false, bool* ok = nullptr) const;
  float ToSingle(bool* ok = nullptr) const;
  double ToDouble(bool* ok = nullptr) const;

  XWString ToUpper() const;
  XWString ToLower() const;
  XWString TrimBegin(wchar_t c = L' ', bool ignoreCase = false) const;
  XWString TrimBegin(char c, bool ignoreCase = false) const;
  XWString TrimEnd(wchar_t c = L' ', bool ignoreCase = false) const;
  XWString TrimEnd(char c, bool ignoreCase = false) const;
  XWString Trim(wchar_t c = L' ', bool ignoreCase = false) const;
  XWString Trim(char c, bool ignoreCase = false) const;

  int IndexOf(const wchar_t* text, int start = 0, bool ignoreCase = false) const;
  int IndexOf(const char* text, int start = 0, bool ignoreCase = false) const;
  int LastIndexOf(const wchar_t* text, int start = kToEnd, bool ignoreCase = false) const;
  int LastIndexOf(const char* text, int start = kToEnd, bool ignoreCase = false) const;
  bool StartWith(const wchar_t* text, bool ignoreCase = false) const;
  bool StartWith(const char* text, bool ignoreCase = false) const;
  bool EndWith(const wchar_t* text, bool ignoreCase = false) const;
  bool EndWith(const char* text, bool ignoreCase = false) const;

  XWString Insert(const wchar_t* text, int position) const;
  XWString Insert(const char* text, int position) const;
  XWString Remove(int start, int count) const;
  XWString Substring(int start, int count = kToEnd) const;
  XWString PadLeft(int width, wchar_t c) const;
  XWString PadLeft(int width, char c) const;
  XWString PadRight(int width, wchar_t c) const;
  XWString PadRight(int width, char c) const;
  XWString Replace(const wchar_t* oldText, const wchar_t* newText, bool ignoreCase = false) const;
  XWString Replace(const char* oldText, const char* newText, bool ignoreCase = false) const;
  XWStringList Split(const wchar_t* separator, bool skipBlank = false) const;
  XWStringList Split(const char* separator, bool skipBlank = false) const;

 private:
  void Assign(const wchar_t* text, int64_t length);
  void Append(const wchar_t* text, int64_t length);

  XArray<wchar_t> chars_;  // extra 1: the zero character after the text
};

#endif  // VIDORA_BASE_XWSTRING_H
