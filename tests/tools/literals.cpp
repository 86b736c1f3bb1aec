// Literals the copy for clang must leave as GCC's -fexec-charset=CP1250
// makes them: "Izloči" in a comment, and a quote's apostrophe don't count.
/* A block comment with "č" and ' */
#include <cstdio>

const char plain[] = "Izloči, Šola, Žaga: čšž ČŠŽ";
const char joined[] = "č" "š" "\x41ž" "1";
const char quoted[] = "a\"č\\";
const char letter = 'č';
// A digit separator is no character literal, even with one on its line.
const int numbers[] = {1'000, 'š', 0x1'0};
const char raw[] = R"(č "in" raw)";
const char rawDelimited[] = R"x(a)"č)x";
const char* const utf8 = reinterpret_cast<const char*>(u8"č");
const char16_t wide16[] = u"č";
const char32_t wide32[] = U"č";
const wchar_t wide[] = L"č";
const char16_t wideLetter = u'č';

int main() {
  std::printf("%s %s %s %c %d %d %d %s %s %s %d %d %d %d\n", plain, joined, quoted, letter, numbers[0], numbers[1], numbers[2], raw,
              rawDelimited, utf8, wide16[0], static_cast<int>(wide32[0]), static_cast<int>(wide[0]), wideLetter);
}
