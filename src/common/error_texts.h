#ifndef ZEPH_COMMON_ERROR_TEXTS_H
#define ZEPH_COMMON_ERROR_TEXTS_H

#include <QString>

// The message of an error code from the built-in error table (":/xml/res/xml/errors.xml",
// loaded on first use), or the translated "操作失败" for a code the table lacks.
QString convertErrorCodeToMsg(int code);

// "0x" + category as two and code as six lower-case hexadecimal digits (wider values widen
// their field): code 0x1f in category 6 gives 0x0600001f.
QString convertErrorCodeToDisplay(int code, int category);

#endif  // ZEPH_COMMON_ERROR_TEXTS_H
