// The introduction and the notes screens, driven by scripted keys on the screen model.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/program_end.h"
#include "console/regions.h"
#include "help/introduction.h"
#include "support/scripted_keyboard.h"

namespace {

using Screen = HelpChoice (*)(Console&);

constexpr std::string_view kBanner = " Program name: KALPORE2.exe";
constexpr std::string_view kTitle =
    "     RADIOWAVE PROPAGATION - DIFFRACTION OVER TWO SUCCESSIVE OBSTRUCTIONS";
constexpr std::string_view kIntroChoice =
    " E(nter program data now),  M(ore notes),  Q(uit program) ....   ";
constexpr std::string_view kNotes1Choice =
    " E(nter program data now),  M(ore notes)  or  Q(uit program) ....   ";
constexpr std::string_view kNotes2Choice =
    " E(nter program data now),  M(ore notes)  or  Q(uit program) ...  ";
constexpr std::string_view kNotes3Choice =
    " E(nter program data now),  B(egin again)  or Q(uit program) ....   ";

// A keyboard that also keeps the choice line (row 25) of every screen it waited on, so a
// test can tell which screens were shown, in order.
class RecordingKeyboard : public ScriptedKeyboard {
 public:
  KeyEvent NextKey(const ScreenModel& screen) override {
    choiceLines.push_back(screen.RowText(25));
    return ScriptedKeyboard::NextKey(screen);
  }
  std::vector<std::string> choiceLines;
};

// Either a key, or a key without a character.
struct Key {
  char character = 0;
  bool special = false;
  SpecialKey key = SpecialKey::Up;
};
Key Char(char c) {
  return {c, false, SpecialKey::Up};
}
Key Special(SpecialKey k) {
  return {0, true, k};
}

std::vector<Key> Chars(std::string_view characters) {
  std::vector<Key> keys;
  for (char c : characters) keys.push_back(Char(c));
  return keys;
}

std::string Padded(std::string_view text) {
  std::string row(text);
  row.resize(ScreenModel::kColumns, ' ');
  return row;
}

// Names each parameterised case after its table entry.
struct ByNameT {
  template <typename T>
  std::string operator()(const ::testing::TestParamInfo<T>& param) const {
    return param.param.name;
  }
};
constexpr ByNameT ByName;

enum class Outcome { Returned, WaitingForKey };

class HelpScreensTest : public ::testing::Test {
 protected:
  void Play(const std::vector<Key>& keys) {
    for (const Key& key : keys) {
      if (key.special) {
        keyboard.Press(key.key);
      } else {
        keyboard.Type(std::string_view(&key.character, 1));
      }
    }
  }

  Outcome Run(Screen screen) {
    try {
      choice = screen(console);
      return Outcome::Returned;
    } catch (const ScriptEnded&) {
      return Outcome::WaitingForKey;
    }
  }

  RecordingKeyboard keyboard;
  Console console{keyboard};
  HelpChoice choice{};
};

// ----- Layout of each screen while it waits for its key.

struct Colours {
  int text, background;
};

struct Layout {
  const char* name;
  Screen screen;
  // One letter per screen row 1-25: b banner, t title, p paragraph text, . blank row,
  // c choice line.
  std::string_view rows;
  Colours top;      // row 1
  Colours heading;  // rows 2-4
  Colours body;     // rows 5-24
  std::string_view choiceLine;
  std::vector<std::string_view> mentions;  // names the notes must carry
};

constexpr Colours kBannerColours{colour::kWhite, colour::kRed};
constexpr Colours kHeadingColours{colour::kLightGreen, colour::kBlack};
constexpr Colours kTextColours{colour::kLightCyan, colour::kBlack};
constexpr Colours kChoiceColours{colour::kLightGreen, colour::kRed};

const Layout kLayouts[] = {
    {"Introduction",
     ShowIntroduction,
     "b.t.ppp.pp.pppp.ppp.ppp.c",
     kBannerColours,
     kHeadingColours,
     kTextColours,
     kIntroChoice,
     {"6 dB"}},
    {"Notes1",
     ShowNotes1,
     ".pppp.pppp.pppp.pppp.pp.c",
     kTextColours,
     kTextColours,
     kTextColours,
     kNotes1Choice,
     {"KALPORE1"}},
    {"Notes2",
     ShowNotes2,
     ".pp.pppp.ppppp.pppp.ppp.c",
     kTextColours,
     kTextColours,
     kTextColours,
     kNotes2Choice,
     {"MERUTAL3", "\"matched receiver\"", "30 degrees"}},
    {"Notes3",
     ShowNotes3,
     ".ppppppp.pppp.ppppp.....c",
     kTextColours,
     kTextColours,
     kTextColours,
     kNotes3Choice,
     {"MERUTAL3", "6 dB"}},
};

void PrintTo(const Layout& layout, std::ostream* os) {
  *os << layout.name;
}

class LayoutTest : public HelpScreensTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(LayoutTest, RowsTextsAndColoursWhileWaiting) {
  const Layout& layout = GetParam();
  ASSERT_EQ(Run(layout.screen), Outcome::WaitingForKey);
  const ScreenModel& shown = keyboard.LastShown();

  std::string allText;
  for (int row = 1; row <= ScreenModel::kRows; ++row) {
    SCOPED_TRACE("row " + std::to_string(row) + ": " + shown.RowText(row));
    const std::string text = shown.RowText(row);
    switch (layout.rows[static_cast<std::size_t>(row - 1)]) {
      case 'b':
        EXPECT_EQ(text, Padded(kBanner));
        break;
      case 't':
        EXPECT_EQ(text, Padded(kTitle));
        break;
      case 'c':
        EXPECT_EQ(text, Padded(layout.choiceLine));
        break;
      case '.':
        EXPECT_EQ(text, Padded(""));
        break;
      case 'p':
        EXPECT_NE(text.front(), ' ') << "paragraph lines start in column 1";
        break;
    }
    // At most 79 characters: the 80th column of every row stays blank.
    EXPECT_EQ(text.back(), ' ');
    allText += text.substr(0, shown.RowTextTrimmed(row).size()) + ' ';

    const Colours expected = row == 25  ? kChoiceColours
                             : row == 1 ? layout.top
                             : row <= 4 ? layout.heading
                                        : layout.body;
    for (int column = 1; column <= ScreenModel::kColumns; ++column) {
      const Cell& cell = shown.CellAt(column, row);
      ASSERT_EQ(cell.text, expected.text) << "column " << column;
      ASSERT_EQ(cell.background, expected.background) << "column " << column;
    }
  }
  for (std::string_view name : layout.mentions) {
    EXPECT_NE(allText.find(name), std::string::npos) << name;
  }
  // The cursor waits just after the choice line, whose trailing blanks are written too.
  EXPECT_EQ(shown.ScreenCursor(), (Position{static_cast<int>(layout.choiceLine.size()) + 1, 25}));
}

INSTANTIATE_TEST_SUITE_P(HelpScreens, LayoutTest, ::testing::ValuesIn(kLayouts), ByName);

// ----- Keys that a screen refuses: read over without a trace.

struct Refused {
  const char* name;
  Screen screen;
  std::vector<Key> keys;
};

const Refused kRefused[] = {
    {"IntroductionLettersDigitsControls", ShowIntroduction, Chars("BbSsAZ0123456789 []\r\x1b\x01")},
    // Up 72 'H', Left 75 'K', Delete 83 'S', F8 66 'B', F5 63 '?'; each first gives a 0.
    {"IntroductionKeysWithoutCharacter",
     ShowIntroduction,
     {Special(SpecialKey::Up), Special(SpecialKey::Left), Special(SpecialKey::Delete),
      Special(SpecialKey::F8), Special(SpecialKey::F5)}},
    {"Notes1RefusesB", ShowNotes1, {Char('B'), Char('b'), Special(SpecialKey::F8)}},
    // Right 77 is 'M', which the last notes screen does not offer.
    {"Notes3RefusesM", ShowNotes3, {Char('M'), Char('m'), Special(SpecialKey::Right)}},
};

void PrintTo(const Refused& refused, std::ostream* os) {
  *os << refused.name;
}

class RefusedTest : public HelpScreensTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedTest, LeaveTheScreenAsItWas) {
  const Refused& refused = GetParam();
  RecordingKeyboard untouchedKeyboard;
  Console untouched{untouchedKeyboard};
  ASSERT_THROW(refused.screen(untouched), ScriptEnded);

  Play(refused.keys);
  ASSERT_EQ(Run(refused.screen), Outcome::WaitingForKey);
  EXPECT_TRUE(keyboard.Finished());
  EXPECT_EQ(keyboard.Waits(), static_cast<int>(refused.keys.size()) + 1);
  EXPECT_TRUE(keyboard.LastShown() == untouchedKeyboard.LastShown());
}

INSTANTIATE_TEST_SUITE_P(HelpScreens, RefusedTest, ::testing::ValuesIn(kRefused), ByName);

// ----- Accepted keys: paging, returning and quitting.

struct Accepted {
  const char* name;
  Screen screen;
  std::vector<Key> keys;
  Outcome outcome;
  HelpChoice choice;                    // what the screen returns
  std::vector<std::string_view> shown;  // choice lines of the screens waited on, in order
};

const Accepted kAccepted[] = {
    {"EEntersData",
     ShowIntroduction,
     Chars("E"),
     Outcome::Returned,
     HelpChoice::EnterData,
     {kIntroChoice}},
    {"LowerCaseE",
     ShowIntroduction,
     Chars("e"),
     Outcome::Returned,
     HelpChoice::EnterData,
     {kIntroChoice}},
    {"AllFourScreensThenE",
     ShowIntroduction,
     Chars("MMME"),
     Outcome::Returned,
     HelpChoice::EnterData,
     {kIntroChoice, kNotes1Choice, kNotes2Choice, kNotes3Choice}},
    {"AllFourScreensThenBeginAgain",
     ShowIntroduction,
     Chars("mmmb"),
     Outcome::Returned,
     HelpChoice::BeginAgain,
     {kIntroChoice, kNotes1Choice, kNotes2Choice, kNotes3Choice}},
    {"EFromTheSecondNotes",
     ShowIntroduction,
     Chars("MmE"),
     Outcome::Returned,
     HelpChoice::EnterData,
     {kIntroChoice, kNotes1Choice, kNotes2Choice}},
    {"RefusedThenAccepted",
     ShowIntroduction,
     Chars("7BmxE"),
     Outcome::Returned,
     HelpChoice::EnterData,
     {kIntroChoice, kIntroChoice, kIntroChoice, kNotes1Choice, kNotes1Choice}},
    {"QOnTheIntroduction",
     ShowIntroduction,
     Chars("Q"),
     Outcome::Returned,
     HelpChoice::Quit,
     {kIntroChoice}},
    {"LowerCaseQFromNestedNotes",
     ShowIntroduction,
     Chars("MMq"),
     Outcome::Returned,
     HelpChoice::Quit,
     {kIntroChoice, kNotes1Choice, kNotes2Choice}},
    {"QOnTheLastNotes",
     ShowIntroduction,
     Chars("MMMQ"),
     Outcome::Returned,
     HelpChoice::Quit,
     {kIntroChoice, kNotes1Choice, kNotes2Choice, kNotes3Choice}},
    // Keys without a character count by their scan code: Right 77 is 'M'.
    {"RightActsAsM",
     ShowIntroduction,
     {Special(SpecialKey::Right), Special(SpecialKey::Right), Char('e')},
     Outcome::Returned,
     HelpChoice::EnterData,
     {kIntroChoice, kNotes1Choice, kNotes2Choice}},
    // Page Down 81 is 'Q'.
    {"PageDownQuits",
     ShowNotes1,
     {Special(SpecialKey::PageDown)},
     Outcome::Returned,
     HelpChoice::Quit,
     {kNotes1Choice}},
    // F8 66 is 'B'.
    {"F8BeginsAgainOnTheLastNotes",
     ShowNotes3,
     {Special(SpecialKey::F8)},
     Outcome::Returned,
     HelpChoice::BeginAgain,
     {kNotes3Choice}},
};

void PrintTo(const Accepted& accepted, std::ostream* os) {
  *os << accepted.name;
}

class AcceptedTest : public HelpScreensTest, public ::testing::WithParamInterface<Accepted> {};

TEST_P(AcceptedTest, PagesReturnsOrQuits) {
  const Accepted& accepted = GetParam();
  Play(accepted.keys);
  ASSERT_EQ(Run(accepted.screen), accepted.outcome);
  EXPECT_TRUE(keyboard.Finished()) << "every key is read, and nothing waits for more";
  EXPECT_EQ(choice, accepted.choice);

  std::vector<std::string> expectedShown;
  for (std::string_view line : accepted.shown) expectedShown.push_back(Padded(line));
  EXPECT_EQ(keyboard.choiceLines, expectedShown);

  // The screens that ran M do not draw themselves again on the way back; quitting
  // leaves the last screen for the calculator to clear.
  EXPECT_EQ(console.Screen().RowText(25), expectedShown.back());
}

INSTANTIATE_TEST_SUITE_P(HelpScreens, AcceptedTest, ::testing::ValuesIn(kAccepted), ByName);

}  // namespace
