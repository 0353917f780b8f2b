#include "base/XPrint.h"

#include "base/XPath.h"
#include "base/XString.h"
#include "base/XWString.h"
#include "base/xformat.h"

XPrint& XPrint::operator<<(const char* text) {
  xprintf("%s", text ? text : "");
  return *this;
}

XPrint& XPrint::operator<<(const wchar_t* text) {
  return *this << XString(text);
}

XPrint& XPrint::operator<<(const XString& text) {
  return *this << text.ToCString();
}

XPrint& XPrint::operator<<(const XWString& text) {
  return *this << text.ToString();
}

XPrint& XPrint::operator<<(const XPath& path) {
  return *this << path.FullName();
}

XPrint& XPrint::operator<<(int value) {
  return *this << XString::Format("%d", value);
}

XPrint& XPrint::operator<<(long long value) {
  return *this << XString::Format("%lld", value);
}

XPrint& XPrint::operator<<(float value) {
  return *this << static_cast<double>(value);
}

XPrint& XPrint::operator<<(double value) {
  return *this << XString::Format("%f", value);
}

XPrint& XPrint::operator<<(XPrint&) {
  return *this << "\n";
}
