// The key decoder on its own: bytes with the times they arrive, and the keys that come
// out, written as Read key hands them on ("97" for a, "0 72" for Up, "break" for Ctrl-C).
#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using std::chrono::milliseconds;

const KeyDecoder::Time kStart = KeyDecoder::Time{} + std::chrono::hours(1);

/// Bytes that arrive `atMs` after the start.
struct Arrival {
  int atMs;
  std::string_view bytes;
};

std::string Describe(const KeyEvent& key) {
  switch (key.kind) {
    case KeyEvent::Kind::Break:
      return "break";
    case KeyEvent::Kind::Special:
      return "0 " + std::to_string(static_cast<unsigned char>(ScanCode(key.special)));
    case KeyEvent::Kind::Character:
      break;
  }
  return std::to_string(static_cast<unsigned char>(key.character));
}

/// The keys decoded from the arrivals, once the decoder has waited until `waitMs`.
std::string Decode(const std::vector<Arrival>& arrivals, int waitMs,
                   KeyDecoder::Delays delays = {}) {
  KeyDecoder decoder(delays);
  for (const Arrival& arrival : arrivals) {
    decoder.Take(arrival.bytes, kStart + milliseconds(arrival.atMs));
  }
  decoder.Wait(kStart + milliseconds(waitMs));
  std::string keys;
  while (const std::optional<KeyEvent> key = decoder.NextKey()) {
    keys += (keys.empty() ? "" : ", ") + Describe(*key);
  }
  return keys;
}

struct DecodeCase {
  const char* name;
  std::vector<Arrival> arrivals;
  int waitMs;
  const char* keys;
};
void PrintTo(const DecodeCase& decode, std::ostream* out) {
  *out << decode.name;
}

class DecodesKeys : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodesKeys, AsReadKeyHandsThemOn) {
  const DecodeCase& decode = GetParam();
  EXPECT_EQ(Decode(decode.arrivals, decode.waitMs), decode.keys);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, DecodesKeys,
    ::testing::Values(DecodeCase{"Printable", {{0, "aZ7] ~"}}, 0, "97, 90, 55, 93, 32, 126"},
                      DecodeCase{"EnterAsReturnOrLineFeed", {{0, "\r\n"}}, 0, "13, 13"},
                      DecodeCase{"BackspaceAsEitherCode", {{0, "\b\x7f"}}, 0, "8, 8"},
                      DecodeCase{"CtrlCBreaks", {{0, "1\x03"}}, 0, "49, break"},
                      DecodeCase{"CtrlZForTheTerminal", {{0, "\x1a"}}, 0, "26"},
                      DecodeCase{"CtrlAtDropped", {{0, std::string_view("a\0b", 3)}}, 0, "97, 98"},
                      DecodeCase{"BeyondAsciiAsItsCodePageCharacter",
                                 {{0,
                                   "a\xc3\xa9\xc2\xa3\xe2\x82\xac"
                                   "b"}},
                                 0,
                                 "97, 130, 156, 254, 98"},
                      DecodeCase{
                          "BeyondAsciiSplitOverReads", {{0, "\xe2\x96"}, {10, "\x91"}}, 10, "176"},
                      DecodeCase{"AltWithACharacterBeyondAscii",
                                 {{0,
                                   "\x1b\xc3\xa9"
                                   "b"}},
                                 0,
                                 "0 0, 98"},
                      DecodeCase{"StrayHighByteDropped",
                                 {{0,
                                   "\xe9"
                                   "b"}},
                                 0,
                                 "98"}),
    [](const auto& test) { return std::string(test.param.name); });

INSTANTIATE_TEST_SUITE_P(
    KeysWithoutACharacter, DecodesKeys,
    ::testing::Values(
        DecodeCase{"Arrows", {{0, "\x1b[A\x1b[B\x1b[D\x1b[C"}}, 0, "0 72, 0 80, 0 75, 0 77"},
        DecodeCase{"ArrowsInCursorKeyMode",
                   {{0, "\x1bOA\x1bOB\x1bOD\x1bOC"}},
                   0,
                   "0 72, 0 80, 0 75, 0 77"},
        DecodeCase{"HomeAndEndEveryWay",
                   {{0, "\x1b[H\x1bOH\x1b[1~\x1b[7~\x1b[F\x1bOF\x1b[4~\x1b[8~"}},
                   0,
                   "0 71, 0 71, 0 71, 0 71, 0 79, 0 79, 0 79, 0 79"},
        DecodeCase{"EditingAndPageKeys",
                   {{0, "\x1b[2~\x1b[3~\x1b[5~\x1b[6~"}},
                   0,
                   "0 82, 0 83, 0 73, 0 81"},
        DecodeCase{"F1ToF4", {{0, "\x1bOP\x1bOQ\x1bOR\x1bOS"}}, 0, "0 59, 0 60, 0 61, 0 62"},
        DecodeCase{
            "F1ToF4OfRxvt", {{0, "\x1b[11~\x1b[12~\x1b[13~\x1b[14~"}}, 0, "0 59, 0 60, 0 61, 0 62"},
        DecodeCase{"F1ToF5OfTheLinuxConsole",
                   {{0, "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"}},
                   0,
                   "0 59, 0 60, 0 61, 0 62, 0 63"},
        DecodeCase{"F5ToF12",
                   {{0, "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~"}},
                   0,
                   "0 63, 0 64, 0 65, 0 66, 0 67, 0 68, 0 133, 0 134"},
        DecodeCase{"EightBitCsi",
                   {{0,
                     "\x9b"
                     "2~\xc2\x9b"
                     "3~"}},
                   0,
                   "0 82, 0 83"}),
    [](const auto& test) { return std::string(test.param.name); });

// The keypad in application mode gives the characters on its keys, as on a PC.
INSTANTIATE_TEST_SUITE_P(
    Keypad, DecodesKeys,
    ::testing::Values(
        DecodeCase{"Digits",
                   {{0, "\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy"}},
                   0,
                   "48, 49, 50, 51, 52, 53, 54, 55, 56, 57"},
        DecodeCase{"Signs", {{0, "\x1bOn\x1bOk\x1bOm\x1bOj\x1bOo"}}, 0, "46, 43, 45, 42, 47"},
        DecodeCase{"Enter", {{0, "8\x1bOM"}}, 0, "56, 13"}),
    [](const auto& test) { return std::string(test.param.name); });

// Escape followed at once by a character is Alt with it: one key that no screen takes.
INSTANTIATE_TEST_SUITE_P(
    Escape, DecodesKeys,
    ::testing::Values(
        DecodeCase{"AltWithALetter", {{0, "\x1bq"}}, 0, "0 0"},
        DecodeCase{"AltInsideALine",
                   {{0,
                     "1\x1b"
                     "a2"}},
                   0,
                   "49, 0 0, 50"},
        DecodeCase{"AltWithADigit",
                   {{0,
                     "\x1b"
                     "5"}},
                   0,
                   "0 0"},
        DecodeCase{"AltWithBracketTimesOut", {{0, "\x1b["}}, 1000, "0 0"},
        DecodeCase{"LoneEscapeWaitsForTheKeyDelay", {{0, "\x1b"}}, 99, ""},
        DecodeCase{"LoneEscapeAfterTheKeyDelay", {{0, "\x1b"}}, 100, "27"},
        DecodeCase{"TwoEscapes", {{0, "\x1b\x1b"}}, 1000, "27, 27"},
        DecodeCase{"EscapeThenBreak", {{0, "\x1b\x03"}}, 0, "27, break"},
        DecodeCase{"EscapeThenEnter", {{0, "\x1b\r"}}, 0, "27, 13"},
        DecodeCase{"ArrowBytesSplitBySlowLink", {{0, "\x1b["}, {900, "B"}}, 900, "0 80"},
        DecodeCase{"ArrowSplitAfterItsEscape", {{0, "\x1b"}, {60, "["}, {900, "B"}}, 900, "0 80"},
        DecodeCase{"ArrowBytesTooFarApart", {{0, "\x1b"}, {1000, "[B"}}, 1000, "27, 91, 66"},
        DecodeCase{"EscapeWithLateKeyAfterWaiting", {{0, "\x1b"}, {1500, "q"}}, 1500, "27, 113"}),
    [](const auto& test) { return std::string(test.param.name); });

// A person's Escape and the key after it are far apart; a terminal's ESC and the rest of a
// key are not. Only within the key delay do they join into Alt with that key.
INSTANTIATE_TEST_SUITE_P(
    EscapeThenAKey, DecodesKeys,
    ::testing::Values(DecodeCase{"ALetterSoonAfterIsAlt", {{0, "\x1b"}, {99, "q"}}, 99, "0 0"},
                      DecodeCase{"ALetterLaterIsItself", {{0, "\x1b"}, {100, "q"}}, 100, "27, 113"},
                      DecodeCase{"ADigitSecondsLater", {{0, "\x1b"}, {300, "5"}}, 300, "27, 53"},
                      DecodeCase{"ABracketLaterIsItself", {{0, "\x1b"}, {300, "["}}, 300, "27, 91"},
                      DecodeCase{"InsideALine",
                                 {{0, "1"}, {200, "\x1b"}, {500, "0"}, {700, "\r"}},
                                 700,
                                 "49, 27, 48, 13"}),
    [](const auto& test) { return std::string(test.param.name); });

// After Alt with [ or O, parameter bytes wait only the key delay for the rest: then they
// were typed, and come out as the characters they are.
INSTANTIATE_TEST_SUITE_P(
    TypedAfterAltBracket, DecodesKeys,
    ::testing::Values(
        DecodeCase{"Digits",
                   {{0, "\x1b["}, {200, "2"}, {260, "2"}, {320, "2"}, {380, "2"}},
                   480,
                   "0 0, 50, 50, 50, 50"},
        DecodeCase{"DigitsAfterAltO", {{0, "\x1bO"}, {300, "5"}}, 400, "0 0, 53"},
        DecodeCase{"WaitOnlyTheKeyDelay", {{0, "\x1b[12"}}, 99, ""},
        DecodeCase{"AfterTheKeyDelay", {{0, "\x1b[12"}}, 100, "0 0, 49, 50"},
        DecodeCase{"TheNextKeyAfterAPause", {{0, "\x1b[12"}, {1000, "3"}}, 1000, "0 0, 49, 50, 51"},
        DecodeCase{"AKeySplitAmongItsParameters", {{0, "\x1b[1"}, {50, "5~"}}, 50, "0 63"},
        DecodeCase{"BreakAfterTheDigits", {{0, "\x1b[1\x03"}}, 0, "0 0, 49, break"},
        DecodeCase{"EnterAfterTheDigits", {{0, "\x1b[12\r"}}, 0, "0 0, 49, 50, 13"},
        DecodeCase{"AnotherKeyAfterTheDigits", {{0, "\x1b[1\x1b[A"}}, 0, "0 0, 49, 0 72"},
        DecodeCase{"ShiftMAfterAltBracket", {{0, "\x1b[M"}, {200, "1"}}, 300, "0 0, 77, 49"},
        DecodeCase{"EightBitCsiGivesNoAlt",
                   {{0,
                     "\x9b"
                     "1"}},
                   200,
                   "49"}),
    [](const auto& test) { return std::string(test.param.name); });

// rxvt's editing and function keys with Shift end with $, with Ctrl with ^, with
// Ctrl+Shift with @. Each is one key that means nothing, and the key after it arrives.
INSTANTIATE_TEST_SUITE_P(
    RxvtModifiedKeys, DecodesKeys,
    ::testing::Values(
        DecodeCase{
            "ShiftedEditingKeys", {{0, "\x1b[7$\x1b[8$\x1b[2$\x1b[3$\x1b[5$\x1b[6$1"}}, 0, "49"},
        DecodeCase{"ShiftedF11AndF12", {{0, "\x1b[23$\x1b[24$1"}}, 0, "49"},
        DecodeCase{"CtrlAndCtrlShift", {{0, "\x1b[7^\x1b[7@\x1b[23^\x1b[24@1"}}, 0, "49"},
        DecodeCase{"ShiftHomeInsideALine",
                   {{0, "1"}, {100, "\x1b[7$"}, {200, "0"}, {300, "\r"}},
                   300,
                   "49, 48, 13"},
        DecodeCase{"ADollarAmongOtherParametersIsNoKey", {{0, "\x1b[?1;2$yz"}}, 0, "122"}),
    [](const auto& test) { return std::string(test.param.name); });

// Whatever else a terminal sends is swallowed whole: none of its bytes acts as a key.
INSTANTIATE_TEST_SUITE_P(
    Swallowed, DecodesKeys,
    ::testing::Values(
        DecodeCase{"UnknownKeySequence", {{0, "\x1b[99;5~a"}}, 0, "97"},
        DecodeCase{"ModifiedArrow", {{0, "\x1b[1;5A\x1bO5P"}}, 0, ""},
        DecodeCase{"X10MouseReport", {{0, "\x1b[M !!5"}}, 0, "53"},
        DecodeCase{"X10MouseReportOfDigits", {{0, "\x1b[M123"}}, 0, ""},
        DecodeCase{"SgrMouseReports", {{0, "\x1b[<0;17;5M\x1b[<0;17;5m"}}, 0, ""},
        DecodeCase{"OscEndedByBell", {{0, "\x1b]0;1234\x07z"}}, 0, "122"},
        DecodeCase{"OscEndedByStringTerminator", {{0, "\x1b]11;rgb:0/0/0\x1b\\z"}}, 0, "122"},
        DecodeCase{"DeviceControlString", {{0, "\x1bP1$r0m\x1b\\z"}}, 0, "122"},
        DecodeCase{"EightBitOsc",
                   {{0,
                     "\xc2\x9d"
                     "0;12\x07z"}},
                   0,
                   "122"},
        DecodeCase{"EightBitCsiReport",
                   {{0,
                     "\xc2\x9b"
                     "12;5R"}},
                   0,
                   ""},
        DecodeCase{"CursorPositionReport", {{0, "\x1b[12;40R"}}, 0, ""},

        DecodeCase{"OscSplitOverReads",
                   {{0, "\x1b]0;"}, {100, "12"}, {200, "34\x07"}, {300, "z"}},
                   300,
                   "122"},
        DecodeCase{
            "DcsSplitOverReads", {{0, "\x1bP1$"}, {100, "r0m\x1b"}, {200, "\\z"}}, 200, "122"},
        DecodeCase{"OscEndedByEightBitTerminator", {{0, "\x1b]0;12\x9cz"}}, 0, "122"},
        DecodeCase{"EndedStringLeavesNothingWaiting", {{0, "\x1b]0;1234\x07"}}, 2000, ""}),
    [](const auto& test) { return std::string(test.param.name); });

// ESC P, ESC ], ESC X, ESC ^ and ESC _ open control strings, but are also what Alt with
// P, ], X, ^ and _ sends. Only an ended string is swallowed; anything else was that Alt
// key, and what followed it is typed as usual.
INSTANTIATE_TEST_SUITE_P(
    UnendedStrings, DecodesKeys,
    ::testing::Values(
        DecodeCase{"AltShiftPInsideALine",
                   {{0, "1"}, {100, "\x1bP"}, {200, "2"}, {300, "\r"}},
                   300,
                   "49, 0 0, 50, 13"},
        DecodeCase{"AltBracketThenADigit", {{0, "\x1b]"}, {100, "2"}}, 1100, "0 0, 50"},
        DecodeCase{
            "AltWithEveryIntroducer",
            {{0, "\x1bP"}, {1000, "\x1b]"}, {2000, "\x1bX"}, {3000, "\x1b^"}, {4000, "\x1b_"}},
            5000,
            "0 0, 0 0, 0 0, 0 0, 0 0"},
        DecodeCase{"WaitsForTheDelayFromTheLastByte", {{0, "\x1b]"}, {900, "2"}}, 1899, ""},
        DecodeCase{"EnterAfterAltBracket", {{0, "\x1b]0;12\r"}}, 0, "0 0, 48, 59, 49, 50, 13"},
        DecodeCase{"BreakAfterAltShiftP", {{0, "\x1bP1\x03"}}, 0, "0 0, 49, break"},
        DecodeCase{"ArrowAfterAltBracket", {{0, "\x1b]1\x1b[A"}}, 0, "0 0, 49, 0 72"},
        DecodeCase{"EscapeAfterAltBracket", {{0, "\x1b]1\x1b"}}, 1000, "0 0, 49, 27"},
        DecodeCase{"AltAfterAltBracket", {{0, "\x1b]1\x1b]"}}, 1000, "0 0, 49, 0 0"},
        DecodeCase{"EightBitIntroducerDropped",
                   {{0,
                     "\xc2\x9d"
                     "0;12\r"}},
                   0,
                   "48, 59, 49, 50, 13"}),
    [](const auto& test) { return std::string(test.param.name); });

// A string is buffered up to a length that no report sent unasked comes near; longer,
// it was typed.
TEST(KeyDecoderStrings, BodyLongerThanTheCapIsTyped) {
  const std::string atCap = "\x1b]" + std::string(KeyDecoder::kMaxStringBytes, '1') + "\x07z";
  EXPECT_EQ(Decode({{0, atCap}}, 0), "122");

  const std::string pastCap = "\x1b]" + std::string(KeyDecoder::kMaxStringBytes + 1, '1') + "\x07z";
  std::string typed = "0 0";
  for (std::size_t i = 0; i <= KeyDecoder::kMaxStringBytes; ++i) typed += ", 49";
  typed += ", 7, 122";
  const std::string keys = Decode({{0, pastCap}}, 0);
  EXPECT_TRUE(keys == typed) << keys.size() << " characters: " << keys.substr(0, 40) << " ... "
                             << keys.substr(keys.size() - std::min<std::size_t>(keys.size(), 40));
}

TEST(KeyDecoderDeadline, OnlyWhileASequenceWaitsForItsNextByte) {
  KeyDecoder decoder({});
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
  decoder.Take("\x1b", kStart);
  EXPECT_EQ(decoder.Deadline(), kStart + milliseconds(100)) << "the key delay after Escape";
  decoder.Take("[", kStart + milliseconds(50));
  EXPECT_EQ(decoder.Deadline(), kStart + milliseconds(1050)) << "the sequence delay after ESC [";
  decoder.Take("1", kStart + milliseconds(500));
  EXPECT_EQ(decoder.Deadline(), kStart + milliseconds(600)) << "the key delay after a parameter";
  decoder.Take("~", kStart + milliseconds(550));
  EXPECT_EQ(decoder.Deadline(), std::nullopt);
  EXPECT_EQ(Describe(*decoder.NextKey()), "0 71");
}

// The user's ESCDELAY sets the key delay, shorter or longer.
TEST(KeyDecoderDelay, TheKeyDelayDecidesWhatJoinsTheEscape) {
  const KeyDecoder::Delays shortDelay{milliseconds(25), milliseconds(1000)};
  EXPECT_EQ(Decode({{0, "\x1b"}, {30, "q"}}, 30, shortDelay), "27, 113");
  EXPECT_EQ(Decode({{0, "\x1b"}, {20, "q"}}, 20, shortDelay), "0 0");
  const KeyDecoder::Delays longDelay{milliseconds(500), milliseconds(1000)};
  EXPECT_EQ(Decode({{0, "\x1b"}, {300, "q"}}, 300, longDelay), "0 0");
  EXPECT_EQ(Decode({{0, "\x1b"}, {300, "[B"}}, 300, longDelay), "0 80");
}

struct EscDelayCase {
  const char* setting;
  int keyMs, sequenceMs;
};

TEST(KeyDecoderDelay, FromTheEscDelaySetting) {
  for (const EscDelayCase& c : std::vector<EscDelayCase>{{nullptr, 100, 1000},
                                                         {"", 100, 1000},
                                                         {"25", 25, 1000},
                                                         {"0", 0, 1000},
                                                         {"2500", 2500, 2500},
                                                         {"abc", 100, 1000},
                                                         {"50ms", 100, 1000},
                                                         {"-5", 100, 1000},
                                                         // Beyond what curses reads (an int),
                                                         // a wait in nanoseconds overflows.
                                                         {"2147483647", 2147483647, 2147483647},
                                                         {"2147483648", 100, 1000},
                                                         {"99999999999999999999", 100, 1000}}) {
    const KeyDecoder::Delays delays = KeyDecoder::DelaysFor(c.setting);
    EXPECT_EQ(delays.key, milliseconds(c.keyMs)) << (c.setting ? c.setting : "unset");
    EXPECT_EQ(delays.sequence, milliseconds(c.sequenceMs)) << (c.setting ? c.setting : "unset");
  }
}

}  // namespace
