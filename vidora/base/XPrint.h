#ifndef VIDORA_BASE_XPRINT_H
#define VIDORA_BASE_XPRINT_H

class XString;
class XWString;
class XPath;

// Writes values to standard output; passing an XPrint to itself writes a line break:
//   XPrint out; out << "size " << 42 << out;
class XPrint {
 public:
  XPrint& operator<<(const char* text);
  XPrint& operator<<(const wchar_t* text);
  XPrint& operator<<(const XString& text);
  XPrint& operator<<(const XWString& text);
  XPrint& operator<<(const XPath& path);
  XPrint& operator<<(int value);
  XPrint& operator<<(long long value);
  XPrint& operator<<(float value);
  XPrint& operator<<(double value);
  XPrint& operator<<(XPrint& lineBreak);
};

#endif  // VIDORA_BASE_XPRINT_H
