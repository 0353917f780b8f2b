#include "base/XWString.h"

#include <cstdarg>
#include <cwchar>
#include <locale.h>
#include <vector>

#include "base/XString.h"
#include "base/XWStringList.h"
#include "base/xformat.h"
#include "base/whole_text_number.h"
#include "base/xutf8.h"

namespace {

constexpr int kFormatBufferSize = 1024;

wchar_t FoldAscii(wchar_t c) {
  return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

bool CharMatches(wchar_t a, wchar_t b, bool ignoreCase) {
  return ignoreCase ? FoldAscii(a) == FoldAscii(b) : a == b;
}

bool CharsEqual(const wchar_t* a, const wchar_t* b, int length, bool ignoreCase) {
  for (int i = 0; i < length; ++i) {
    if (!CharMatches(a[i], b[i], ignoreCase)) return false;
  }
  return true;
}

int TextLength(const wchar_t* text) {
  return text ? static_cast<int>(std::wcslen(text)) : 0;
}

wchar_t Widen(char c) {
  return static_cast<wchar_t>(static_cast<unsigned char>(c));
}


}  // namespace

XWString::XWString() : chars_(1) {
  chars_.Reserve(0, false);
}

XWString::XWString(const XWString& other) : XWString() {
  Assign(other.chars_.Data(), other.chars_.Count());
}

XWString::XWString(XWString&& other) noexcept : XWString() {
  Assign(other.chars_.Data(), other.chars_.Count());
  other.chars_.Reserve(0, true);
}

XWString::XWString(const char* text) : XWString(text, 0) {}

XWString::XWString(const char* text, int length) : XWString() {
  if (!text || length < 0) return;
  const size_t insize = static_cast<size_t>(length);
  const size_t count = UTF8_TO_WCHARS(text, insize, nullptr, 0);
  if (count == 0) return;
  std::vector<wchar_t> decoded(count + 1);
  const size_t produced = xstring_utf8_to_wchar(text, insize, decoded.data(), decoded.size(), 0);
  Assign(decoded.data(), static_cast<int64_t>(produced));
}

XWString::XWString(wchar_t character) : XWString() {
  Assign(&character, 1);
}

XWString::XWString(const wchar_t* text) : XWString() {
  Assign(text, TextLength(text));
}

XWString::XWString(const wchar_t* text, int length) : XWString() {
  if (text && length > 0) Assign(text, length);
}

XWString::XWString(int value, bool hex) : XWString(XString(value, hex).ToCString()) {}

XWString::XWString(long long value, bool hex) : XWString(XString(value, hex).ToCString()) {}

XWString::XWString(float value, int precision)
    : XWString(XString(value, precision).ToCString()) {}

XWString::XWString(double value, int precision)
    : XWString(XString(value, precision).ToCString()) {}

XWString XWString::Format(const char* format, ...) {
  char buffer[kFormatBufferSize] = {};
  va_list arguments;
  va_start(arguments, format);
  xvsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  return XWString(buffer);
}

XWString& XWString::operator=(const XWString& other) {
  if (this != &other) Assign(other.chars_.Data(), other.chars_.Count());
  return *this;
}

XWString& XWString::operator=(XWString&& other) noexcept {
  if (this != &other) {
    Assign(other.chars_.Data(), other.chars_.Count());
    other.chars_.Reserve(0, true);
  }
  return *this;
}

XWString XWString::operator+(const XWString& other) const {
  XWString result(*this);
  result.Append(other.chars_.Data(), other.chars_.Count());
  return result;
}

XWString XWString::operator+=(const XWString& other) {
  const XWString copy(other);
  Append(copy.chars_.Data(), copy.chars_.Count());
  return *this;
}

bool XWString::operator==(const XWString& other) const {
  return Size() == other.Size() && std::wcsncmp(ToCString(), other.ToCString(), Size()) == 0;
}

bool XWString::operator==(const wchar_t* text) const {
  return text && Size() == TextLength(text) && std::wcsncmp(ToCString(), text, Size()) == 0;
}

wchar_t* XWString::ToCString(XWString* target) {
  if (!target) return chars_.Data();
  *target = *this;
  return target->chars_.Data();
}

XString XWString::ToString() const {
  return XString(ToCString());
}

long long XWString::ToInt64(bool hex, bool* ok) const {
  return vidora::base::ParseWholeText<long long>(
      ToCString(), Size(), ok, [hex](auto text, auto end) {
        return std::wcstoll(text, end, hex ? 16 : 10);
      });
}

int XWString::ToInt32(bool hex, bool* ok) const {
  return static_cast<int>(static_cast<uint32_t>(ToInt64(hex, ok)));
}

float XWString::ToSingle(bool* ok) const {
  return vidora::base::ParseWholeText<float>(
      ToCString(), Size(), ok, [](auto text, auto end) {
        return wcstof_l(text, end, vidora::base::CLocale());
      });
}

double XWString::ToDouble(bool* ok) const {
  return vidora::base::ParseWholeText<double>(
      ToCString(), Size(), ok, [](auto text, auto end) {
        return wcstod_l(text, end, vidora::base::CLocale());
      });
}

XWString XWString::ToUpper() const {
  XWString result(*this);
  for (int i = 0; i < result.Size(); ++i) {
    wchar_t& c = result[i];
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  }
  return result;
}

XWString XWString::ToLower() const {
  XWString result(*this);
  for (int i = 0; i < result.Size(); ++i) result[i] = FoldAscii(result[i]);
  return result;
}

XWString XWString::TrimBegin(wchar_t c, bool ignoreCase) const {
  int start = 0;
  while (start < Size() && CharMatches(chars_[start], c, ignoreCase)) ++start;
  return Substring(start);
}

XWString XWString::TrimBegin(char c, bool ignoreCase) const {
  return TrimBegin(Widen(c), ignoreCase);
}

XWString XWString::TrimEnd(wchar_t c, bool ignoreCase) const {
  int end = Size();
  while (end > 0 && CharMatches(chars_[end - 1], c, ignoreCase)) --end;
  return Substring(0, end);
}

XWString XWString::TrimEnd(char c, bool ignoreCase) const {
  return TrimEnd(Widen(c), ignoreCase);
}

XWString XWString::Trim(wchar_t c, bool ignoreCase) const {
  return TrimBegin(c, ignoreCase).TrimEnd(c, ignoreCase);
}

XWString XWString::Trim(char c, bool ignoreCase) const {
  return Trim(Widen(c), ignoreCase);
}

int XWString::IndexOf(const wchar_t* text, int start, bool ignoreCase) const {
  if (start < 0) start = 0;
  const int length = TextLength(text);
  if (length == 0) return start <= Size() ? start : -1;
  // Counted in 64 bits: a start near the largest int must not wrap around.
  for (int64_t p = start; p + length <= Size(); ++p) {
    if (CharsEqual(ToCString() + p, text, length, ignoreCase)) return static_cast<int>(p);
  }
  return -1;
}

int XWString::IndexOf(const char* text, int start, bool ignoreCase) const {
  return IndexOf(XWString(text).ToCString(), start, ignoreCase);
}

int XWString::LastIndexOf(const wchar_t* text, int start, bool ignoreCase) const {
  if (start > Size() - 1) start = Size() - 1;
  if (start < -1) return -1;
  const int length = TextLength(text);
  if (length == 0) return start + 1;
  for (int p = start + 1 - length; p >= 0; --p) {
    if (CharsEqual(ToCString() + p, text, length, ignoreCase)) return p;
  }
  return -1;
}

int XWString::LastIndexOf(const char* text, int start, bool ignoreCase) const {
  return LastIndexOf(XWString(text).ToCString(), start, ignoreCase);
}

bool XWString::StartWith(const wchar_t* text, bool ignoreCase) const {
  const int length = TextLength(text);
  return length <= Size() && CharsEqual(ToCString(), text, length, ignoreCase);
}

bool XWString::StartWith(const char* text, bool ignoreCase) const {
  return StartWith(XWString(text).ToCString(), ignoreCase);
}

bool XWString::EndWith(const wchar_t* text, bool ignoreCase) const {
  const int length = TextLength(text);
  return length <= Size() && CharsEqual(ToCString() + Size() - length, text, length, ignoreCase);
}

bool XWString::EndWith(const char* text, bool ignoreCase) const {
  return EndWith(XWString(text).ToCString(), ignoreCase);
}

XWString XWString::Insert(const wchar_t* text, int position) const {
  if (position < 0) position = 0;
  if (position > Size()) position = Size();
  XWString result(ToCString(), position);
  result.Append(text, TextLength(text));
  result.Append(ToCString() + position, Size() - position);
  return result;
}

XWString XWString::Insert(const char* text, int position) const {
  return Insert(XWString(text).ToCString(), position);
}

XWString XWString::Remove(int start, int count) const {
  if (start < 0) start = 0;
  if (start >= Size() || count <= 0) return *this;
  if (static_cast<int64_t>(start) + count >= Size()) return XWString(ToCString(), start);
  XWString result(ToCString(), start);
  result.Append(ToCString() + start + count, Size() - start - count);
  return result;
}

XWString XWString::Substring(int start, int count) const {
  if (start < 0) start = 0;
  if (start >= Size() || count <= 0) return XWString();
  const int available = Size() - start;
  return XWString(ToCString() + start, count < available ? count : available);
}

XWString XWString::PadLeft(int width, wchar_t c) const {
  if (Size() >= width) return *this;
  XWString result;
  for (int i = Size(); i < width; ++i) result.Append(&c, 1);
  result.Append(ToCString(), Size());
  return result;
}

XWString XWString::PadLeft(int width, char c) const {
  return PadLeft(width, Widen(c));
}

XWString XWString::PadRight(int width, wchar_t c) const {
  XWString result(*this);
  for (int i = Size(); i < width; ++i) result.Append(&c, 1);
  return result;
}

XWString XWString::PadRight(int width, char c) const {
  return PadRight(width, Widen(c));
}

XWString XWString::Replace(const wchar_t* oldText, const wchar_t* newText,
                           bool ignoreCase) const {
  XWString result(*this);
  const int oldLength = TextLength(oldText);
  if (oldLength == 0) return result;
  const int newLength = TextLength(newText);
  int inserted = 0;  // the search restarts at the total length of the inserted texts
  for (int p = result.IndexOf(oldText, 0, ignoreCase); p >= 0;
       p = result.IndexOf(oldText, inserted, ignoreCase)) {
    result = result.Remove(p, oldLength).Insert(newText ? newText : L"", p);
    inserted += newLength;
  }
  return result;
}

XWString XWString::Replace(const char* oldText, const char* newText, bool ignoreCase) const {
  return Replace(XWString(oldText).ToCString(), XWString(newText).ToCString(), ignoreCase);
}

XWStringList XWString::Split(const wchar_t* separator, bool skipBlank) const {
  XWStringList parts;
  auto add = [&](const XWString& part) {
    if (skipBlank && part.Trim(L' ').Empty()) return;
    parts.Append(part);
  };
  const int separatorLength = TextLength(separator);
  if (separatorLength == 0) {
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

XWStringList XWString::Split(const char* separator, bool skipBlank) const {
  return Split(XWString(separator).ToCString(), skipBlank);
}

void XWString::Assign(const wchar_t* text, int64_t length) {
  chars_.Clear();
  Append(text, length);
}

void XWString::Append(const wchar_t* text, int64_t length) {
  if (length > 0) chars_.Append(text, length);
}
