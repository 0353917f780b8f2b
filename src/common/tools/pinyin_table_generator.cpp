// Writes the table of pinyin initials for U+4E00 to U+9FA5 as a C++ include file, from
// ICU's Han-to-Latin transliteration. Run by the build; the argument is the output file.
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr UChar32 kFirst = 0x4E00;
constexpr UChar32 kLast = 0x9FA5;

// Characters ICU gives no reading: mostly Japanese unit characters, read by the Chinese
// names of their units (兙 shike, 瓧 shiwa) or by their sound component. 丆 keeps the
// letter the program's table has always had.
const std::map<UChar32, char> kOverrides = {
    {0x4E06, 'n'}, {0x5159, 's'}, {0x5161, 'b'}, {0x55E7, 'j'}, {0x685B, 's'},
    {0x70EA, 'q'}, {0x74E7, 's'}, {0x74F0, 'f'}, {0x74F1, 'm'}, {0x74FC, 'b'},
    {0x7505, 'l'},
};

bool isPinyinInitial(char letter) {
  return letter >= 'a' && letter <= 'z' && letter != 'i' && letter != 'u' && letter != 'v';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
    return 2;
  }
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> toLatin(icu::Transliterator::createInstance(
      "Han-Latin; Latin-ASCII; Lower", UTRANS_FORWARD, status));
  if (U_FAILURE(status)) {
    std::fprintf(stderr, "ICU transliterator: %s\n", u_errorName(status));
    return 1;
  }
  std::string letters;
  for (UChar32 c = kFirst; c <= kLast; ++c) {
    char letter = 0;
    if (const auto found = kOverrides.find(c); found != kOverrides.end()) {
      letter = found->second;
    } else {
      icu::UnicodeString text(c);
      toLatin->transliterate(text);
      letter = text.isEmpty() ? 0 : static_cast<char>(text.charAt(0));
    }
    if (!isPinyinInitial(letter)) {
      std::fprintf(stderr, "no pinyin initial for U+%04X\n", static_cast<unsigned>(c));
      return 1;
    }
    letters += letter;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << "// Generated from ICU's Han-Latin transliteration; do not edit.\n"
      << "constexpr char32_t kPinyinFirst = 0x" << std::hex << kFirst << ";\n"
      << "constexpr char32_t kPinyinLast = 0x" << kLast << std::dec << ";\n"
      << "constexpr char kPinyinInitials[] =\n";
  for (std::size_t i = 0; i < letters.size(); i += 100) {
    out << "    \"" << letters.substr(i, 100) << "\"\n";
  }
  out << "    ;\n";
  return out ? 0 : 1;
}
