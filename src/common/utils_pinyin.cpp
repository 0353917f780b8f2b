#include "common/utils.h"

#include "pinyin_initials.inc"

static_assert(sizeof(kPinyinInitials) - 1 == kPinyinLast - kPinyinFirst + 1,
              "one letter per character");

QString Utils::getFirstLetter(const QString& text) {
  QString letters;
  letters.reserve(text.size());
  for (const QChar unit : text) {
    const char16_t code = unit.unicode();
    if (code >= kPinyinFirst && code <= kPinyinLast) {
      letters += QLatin1Char(kPinyinInitials[code - kPinyinFirst]);
    } else if (code <= 0x7E) {
      letters += unit;
    }
  }
  return letters;
}
