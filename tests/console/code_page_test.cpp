// The console's characters beyond ASCII are the PC's code page 437.
#include "console/code_page.h"

#include <gtest/gtest.h>

namespace {

struct CodePageCase {
  char32_t unicode;
  int console;
};

// Positions of the code page's table (IBM's code page 437 chart).
TEST(CodePage, CharactersHaveTheirPlacesInCodePage437) {
  for (const CodePageCase& c :
       {CodePageCase{U'Ç', 128}, CodePageCase{U'ü', 129}, CodePageCase{U'é', 130},
        CodePageCase{U'£', 156}, CodePageCase{U'½', 171}, CodePageCase{U'░', 176},
        CodePageCase{U'ß', 225}, CodePageCase{U'±', 241}, CodePageCase{U'°', 248},
        CodePageCase{U'■', 254}}) {
    EXPECT_EQ(static_cast<unsigned char>(ConsoleCharacter(c.unicode)), c.console)
        << static_cast<unsigned>(c.unicode);
    EXPECT_EQ(UnicodeCharacter(static_cast<char>(c.console)), c.unicode) << c.console;
  }
}

TEST(CodePage, EveryConsoleCharacterShowsAsOneThatTypesItAgain) {
  for (int code = 128; code < 256; ++code) {
    const char32_t unicode = UnicodeCharacter(static_cast<char>(code));
    EXPECT_GE(unicode, 0xA0u) << code;
    EXPECT_EQ(static_cast<unsigned char>(ConsoleCharacter(unicode)), code) << code;
  }
}

TEST(CodePage, ACharacterTheCodePageLacksIsTheUnknownOne) {
  for (const char32_t unicode : {U'€', U'Ā', U'中', U'😀'})
    EXPECT_EQ(ConsoleCharacter(unicode), kUnknownCharacter) << static_cast<unsigned>(unicode);
}

}  // namespace
