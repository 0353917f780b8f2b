#ifndef ZEPH_COMMON_TEXT_FORMATTING_H
#define ZEPH_COMMON_TEXT_FORMATTING_H

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QtGlobal>

// What pages and dialogs show: dates, durations, masked phone numbers and e-mail addresses,
// grouped codes and texts made safe for a JavaScript string literal.

// The local date and time of `seconds` since the epoch, laid out by `pattern`: its
// blank-separated pieces holding "yy" give the date fields (yyyy, MM, dd, each followed by
// "-" except the day), those holding "hh" the time fields (HH on the 12-hour dial, hh, mm,
// ss, each followed by ":" except the seconds).
QString convSecsSinceEpochToString(qint64 seconds, QString pattern);
// "%02d:%02d:%02d": hours (not wrapped at 24), minutes, seconds.
QString ConvertTime(const unsigned long long& milliseconds);
// Numbers longer than 10 characters keep their first 3 and last 4 around "****".
QString phoneNumberEncrypt(QString number);
// The local part's middle replaced by "***"; an address without "@" unchanged.
QString getMaskedEmail(const QString& address);
// Blanks removed, then groups of three characters separated by one blank.
QString separateCodeId(QString code);
// Carriage return, line feed, backslash, double quote and apostrophe escaped with "\".
QString escapeJavascriptString(const QString& text);
// A colour of 8-bit components (invalid outside 0 to 255) with `alpha` from 0 to 1.
QColor rgbaF(int r, int g, int b, double alpha);
// The horizontal advance of `text` in `font`, in pixels. GUI thread.
int getTextWidth(const QFont& font, const QString& text);
// Puts `image` on the clipboard; a null image is ignored. GUI thread.
void SaveToClipboard(const QImage& image);

#endif  // ZEPH_COMMON_TEXT_FORMATTING_H
