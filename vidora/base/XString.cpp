#include "base/XString.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include <string>

#include "base/XStringList.h"
#include "base/XWString.h"
#include "base/xformat.h"
#include "base/whole_text_number.h"
#include "base/xutf8.h"

namespace {

// Format buffer of XString::Format and of the number constructors.
constexpr int kFormatBufferSize = 1024;
constexpr int kNumberBufferSize = 64;

char FoldAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool BytesEqual(const char* a, const char* b, int length, bool ignoreCase) {
  for (int i = 0; i < length; ++i) {
    if (ignoreCase ? FoldAscii(a[i]) != FoldAscii(b[i]) : a[i] != b[i]) return false;
  }
  return true;
}

bool CharMatches(char a, char b, bool ignoreCase) {
  return ignoreCase ? FoldAscii(a) == FoldAscii(b) : a == b;
}

int TextLength(const char* text) {
  return text ? static_cast<int>(std::strlen(text)) : 0;
}


XString FormatNumber(const char* format, auto value) {
  char buffer[kNumberBufferSize];
  const int length = xsnprintf(buffer, sizeof buffer, format, value);
  return XString(buffer, length < kNumberBufferSize ? length : kNumberBufferSize - 1);
}

XString FormatWithPrecision(const char* lengthModifier, int precision, double value) {
  char format[kNumberBufferSize];
  if (precision < 0) {
    xsnprintf(format, sizeof format, "%%%sf", lengthModifier);
  } else {
    xsnprintf(format, sizeof format, "%%.%d%sf", precision, lengthModifier);
  }
  return FormatNumber(format, value);
}

}  // namespace

XString::XString() : bytes_(1) {
  bytes_.Reserve(0, false);
}

XString::XString(const XString& other) : XString() {
  Assign(other.Bytes(), other.bytes_.Count());
}

XString::XString(XString&& other) noexcept : XString() {
  Assign(other.Bytes(), other.bytes_.Count());
  other.bytes_.Clear();
}

XString::XString(const char* text) : XString() {
  Assign(text, TextLength(text));
}

XString::XString(const char* text, int length) : XString() {
  if (text && length > 0) Assign(text, length);
}

XString::XString(int value, bool hex) : XString(FormatNumber(hex ? "%X" : "%d", value)) {}

XString::XString(long long value, bool hex)
    : XString(FormatNumber(hex ? "%llX" : "%lld", value)) {}

XString::XString(float value, int precision)
    : XString(FormatWithPrecision("", precision, static_cast<double>(value))) {}

XString::XString(double value, int precision)
    : XString(FormatWithPrecision("ll", precision, value)) {}

XString::XString(const wchar_t* text) : XString() {
  if (!text) return;
  const size_t length = WCHARS_TO_UTF8(text, 0, nullptr, 0);
  if (length == 0) return;
  std::string utf8(length + 1, '\0');
  WCHARS_TO_UTF8(text, 0, utf8.data(), utf8.size());
  Assign(utf8.data(), static_cast<int64_t>(length));
}

XString::XString(wchar_t character) : XString() {
  if (character == 0) return;
  const wchar_t text[2] = {character, 0};
  *this = XString(text);
}

XString::XString(const XByteArray& bytes) : XString() {
  Assign(reinterpret_cast<const char*>(bytes.Data()), bytes.Count());
}

XString XString::Format(const char* format, ...) {
  char buffer[kFormatBufferSize] = {};
  va_list arguments;
  va_start(arguments, format);
  xvsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  return XString(buffer);
}

XString& XString::operator=(const XString& other) {
  if (this != &other) Assign(other.Bytes(), other.bytes_.Count());
  return *this;
}

XString& XString::operator=(XString&& other) noexcept {
  if (this != &other) {
    Assign(other.Bytes(), other.bytes_.Count());
    other.bytes_.Clear();
  }
  return *this;
}

XString XString::operator+(const XString& other) const {
  XString result(*this);
  result.Append(other.Bytes(), other.bytes_.Count());
  return result;
}

XString XString::operator+=(const XString& other) {
  // Appending a string to itself must read the bytes before they move.
  const XString copy(other);
  Append(copy.Bytes(), copy.bytes_.Count());
  return *this;
}

XString XString::operator<<(const XString& other) {
  return *this += other;
}

XString XString::operator<<(const char* text) {
  return *this += XString(text);
}

bool XString::operator==(const XString& other) const {
  return Size() == other.Size() && std::strncmp(Bytes(), other.Bytes(), Size()) == 0;
}

bool XString::operator==(const char* text) const {
  return text && Size() == TextLength(text) && std::strncmp(Bytes(), text, Size()) == 0;
}

char* XString::ToCString(XString* target) {
  if (!target) return Bytes();
  *target = *this;
  return target->Bytes();
}

XByteArray XString::ToByteArray() const {
  XByteArray bytes;
  bytes.Append(bytes_.Data(), bytes_.Count());
  return bytes;
}

XWString XString::ToWString() const {
  return XWString(Bytes(), Size());
}

long long XString::ToInt64(bool hex, bool* ok) const {
  return vidora::base::ParseWholeText<long long>(
      Bytes(), Size(), ok, [hex](auto text, auto end) {
        return std::strtoll(text, end, hex ? 16 : 10);
      });
}

int XString::ToInt32(bool hex, bool* ok) const {
  return static_cast<int>(static_cast<uint32_t>(ToInt64(hex, ok)));
}

float XString::ToSingle(bool* ok) const {
  return vidora::base::ParseWholeText<float>(
      Bytes(), Size(), ok, [](auto text, auto end) {
        return strtof_l(text, end, vidora::base::CLocale());
      });
}

double XString::ToDouble(bool* ok) const {
  return vidora::base::ParseWholeText<double>(
      Bytes(), Size(), ok, [](auto text, auto end) {
        return strtod_l(text, end, vidora::base::CLocale());
      });
}

XString XString::ToUpper() const {
  XString result(*this);
  for (int i = 0; i < result.Size(); ++i) {
    char& c = result[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

XString XString::ToLower() const {
  XString result(*this);
  for (int i = 0; i < result.Size(); ++i) result[i] = FoldAscii(result[i]);
  return result;
}

XString XString::TrimBegin(char c, bool ignoreCase) const {
  int start = 0;
  while (start < Size() && CharMatches(Bytes()[start], c, ignoreCase)) ++start;
  return Substring(start);
}

XString XString::TrimEnd(char c, bool ignoreCase) const {
  int end = Size();
  while (end > 0 && CharMatches(Bytes()[end - 1], c, ignoreCase)) --end;
  return Substring(0, end);
}

XString XString::Trim(char c, bool ignoreCase) const {
  return TrimBegin(c, ignoreCase).TrimEnd(c, ignoreCase);
}

int XString::IndexOf(const char* text, int start, bool ignoreCase) const {
  if (start < 0) start = 0;
  const int length = TextLength(text);
  if (length == 0) return start <= Size() ? start : -1;
  // Counted in 64 bits: a start near the largest int must not wrap around.
  for (int64_t p = start; p + length <= Size(); ++p) {
    if (BytesEqual(Bytes() + p, text, length, ignoreCase)) return static_cast<int>(p);
  }
  return -1;
}

int XString::LastIndexOf(const char* text, int start, bool ignoreCase) const {
  if (start > Size() - 1) start = Size() - 1;
  if (start < -1) return -1;
  const int length = TextLength(text);
  if (length == 0) return start + 1;
  for (int p = start + 1 - length; p >= 0; --p) {
    if (BytesEqual(Bytes() + p, text, length, ignoreCase)) return p;
  }
  return -1;
}

bool XString::StartWith(const char* text, bool ignoreCase) const {
  const int length = TextLength(text);
  return length <= Size() && BytesEqual(Bytes(), text, length, ignoreCase);
}

bool XString::EndWith(const char* text, bool ignoreCase) const {
  const int length = TextLength(text);
  return length <= Size() && BytesEqual(Bytes() + Size() - length, text, length, ignoreCase);
}

XString XString::Insert(const char* text, int position) const {
  if (position < 0) position = 0;
  if (position > Size()) position = Size();
  XString result(Bytes(), position);
  result.Append(text, TextLength(text));
  result.Append(Bytes() + position, Size() - position);
  return result;
}

XString XString::Remove(int start, int count) const {
  if (start < 0) start = 0;
  if (start >= Size() || count <= 0) return *this;
  if (static_cast<int64_t>(start) + count >= Size()) return XString(Bytes(), start);
  XString result(Bytes(), start);
  result.Append(Bytes() + start + count, Size() - start - count);
  return result;
}

XString XString::Substring(int start, int count) const {
  if (start < 0) start = 0;
  if (start >= Size() || count <= 0) return XString();
  const int available = Size() - start;
  return XString(Bytes() + start, count < available ? count : available);
}

XString XString::PadLeft(int width, char c) const {
  if (Size() >= width) return *this;
  XString result;
  for (int i = Size(); i < width; ++i) result.Append(&c, 1);
  result.Append(Bytes(), Size());
  return result;
}

XString XString::PadRight(int width, char c) const {
  XString result(*this);
  for (int i = Size(); i < width; ++i) result.Append(&c, 1);
  return result;
}

XString XString::Replace(const char* oldText, const char* newText, bool ignoreCase) const {
  XString result(*this);
  const int oldLength = TextLength(oldText);
  if (oldLength == 0) return result;  // nothing to look for (and no end to the search)
  const int newLength = TextLength(newText);
  // The search restarts at the total length of all inserted texts, counted from the start.
  int inserted = 0;
  for (int p = result.IndexOf(oldText, 0, ignoreCase); p >= 0;
       p = result.IndexOf(oldText, inserted, ignoreCase)) {
    result = result.Remove(p, oldLength).Insert(newText ? newText : "", p);
    inserted += newLength;
  }
  return result;
}

XStringList XString::Split(const char* separator, bool skipBlank) const {
  XStringList parts;
  auto add = [&](const XString& part) {
    if (skipBlank && part.Trim(' ').Empty()) return;
    parts.Append(part);
  };
  const int separatorLength = TextLength(separator);
  if (separatorLength == 0) {  // an empty separator splits nothing off
    add(*this);
    return parts;
  }
  // Searching on from the last cut keeps a long text linear (no copy of the rest per part).
  int start = 0;
  for (;;) {
    const int p = IndexOf(separator, start, false);
    if (p < 0) {
      add(Substring(start));
      break;
    }
    add(Substring(start, p - start));
    start = p + separatorLength;
  }
  return parts;
}

void XString::Assign(const char* text, int64_t length) {
  bytes_.Clear();
  Append(text, length);
}

void XString::Append(const char* text, int64_t length) {
  if (length > 0) bytes_.Append(reinterpret_cast<const unsigned char*>(text), length);
}
