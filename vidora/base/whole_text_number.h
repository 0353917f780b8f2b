#ifndef VIDORA_BASE_WHOLE_TEXT_NUMBER_H
#define VIDORA_BASE_WHOLE_TEXT_NUMBER_H

#include <locale.h>

#include <type_traits>

namespace vidora::base {

// Numbers parse by the C locale's rules whatever locale the host program set.
inline locale_t CLocale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return locale;
}

// Runs `parse(text, &end)` and accepts the value only when it used the whole text of
// `size` characters; otherwise the result is 0. `ok`, when given, says which it was.
// Shared by the narrow and the wide string classes.
template <typename Number, typename Char, typename Parse>
Number ParseWholeText(const Char* text, int size, bool* ok, Parse parse) {
  std::remove_const_t<Char>* end = nullptr;
  const Number value = parse(text, &end);
  const bool whole = end == text + size;
  if (ok) *ok = whole;
  return whole ? value : Number{};
}

}  // namespace vidora::base

#endif  // VIDORA_BASE_WHOLE_TEXT_NUMBER_H
