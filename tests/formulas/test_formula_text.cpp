// The text form of learned formulas: what it looks like, what reads back, what is refused.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/key_tokens.h"
#include "calc/keys.h"
#include "formulas/formula_file.h"
#include "formulas/formula_text.h"
#include "support/decimal_comma_locale.h"
#include "support/learned_fixtures.h"
#include "support/scripted_host.h"
#include "temp_folder.h"

namespace qrv {
namespace {

// Rectangle area, M1 x M2 =, with two named rows: the example of the format's description.
FormulaRecord Area() {
  FormulaRecord f;
  f.Name = "Rectangle Area";
  // Position 0 of Keys holds no step but is counted, so four keys in positions 1 to 4 make a
  // StepCount of 5.
  f.StepCount = 5;
  f.Keys[1] = key::kParam1;
  f.Keys[2] = key::kMultiply;
  f.Keys[3] = key::kParam1 + 1;
  f.Keys[4] = key::kEquals;
  f.ParamNames[0] = "Width";
  f.FromValues[0] = 0;
  f.ToValues[0] = 10;
  f.AxisMarks[0] = AxisMark::X;
  // The literal is split because a hex escape takes every hex digit that follows: \x9F directly
  // before the e would be read as \x9Fe.
  f.ParamNames[1] =
      "Gr\xC3\xB6\xC3\x9F"
      "e";
  f.FromValues[1] = 3;
  f.ToValues[1] = 4.5;
  f.AxisMarks[1] = AxisMark::Y;
  return f;
}

// Rows 3 to 7 keep their defaults and must not appear in the expected text; only rows in use get a
// param line.
TEST(FormulaText, WritesOneStepALine) {
  EXPECT_EQ(FormulaText(Area()),
            "formula Rectangle Area\n"
            "notation ALG\n"
            "param 1 from 0 to 10 axis x name Width\n"
            "param 2 from 3 to 4.5 axis y name Gr\xC3\xB6\xC3\x9F"
            "e\n"
            "keys\n"
            "  m1\n"
            "  *\n"
            "  m2\n"
            "  =\n"
            "end\n");

  // RPN says enter; digits and points are one number; the hexadecimal digits, which are
  // letters only in base 16, by their key numbers; a row in use by its to-value alone.
  FormulaRecord f;
  f.NotationIndex = Notation::Rpn;
  // Traced: 1, 2, point, 5 join into 12.5; the equals key ends that number and is written as
  // enter; kHexA becomes key:10 and keeps the 7 after it on a line of its own; two points in a row
  // stay together as one token.
  const int keys[] = {
      1,           2,           key::kPoint,     5, key::kEquals, key::kHexA, 7, key::kSquareRoot,
      key::kPoint, key::kPoint, key::kChangeSign};
  // StepCount serves as the next free position. The expected text begins with 12.5, so a fresh
  // record has to start at StepCount 1, or the first digit would land in the unused position 0.
  for (int k : keys) f.Keys[static_cast<std::size_t>(f.StepCount++)] = static_cast<short>(k);
  // Negative zero compares equal to 0, so only the written -0 shows that its sign survives.
  f.ToValues[6] = -0.0;
  f.FromValues[6] = 1e-5;
  EXPECT_EQ(FormulaText(f),
            "formula\n"
            "notation RPN\n"
            "param 7 from 1E-05 to -0 axis none name\n"
            "keys\n"
            "  12.5\n"
            "  enter\n"
            "  key:10\n"
            "  7\n"
            "  sqrt\n"
            "  ..\n"
            "  +/-\n"
            "end\n");
}

TEST(FormulaText, ReadsWhatAPersonWrites) {
  // Comments, indentation, a byte-order mark, carriage returns, several tokens to a line,
  // tags, run-together keys and any case.
  const FormulaTextRead read = ReadFormulaText(
      "\xEF\xBB\xBF# my formulas\r\n"
      "\r\n"
      "formula  Area # not a comment\r\n"
      "  notation alg\r\n"
      "  param 2 from -1.5e3 to .25 axis Y name  Height\r\n"
      "  # a comment between the fields\r\n"
      "  keys\r\n"
      "    M2 [X] (2+3)= m1   # a comment after the keys\r\n"
      "    [e^ x] 1/X\r\n"
      "  end\r\n"
      "formula Second\n"
      "notation RPN\n"
      "keys\n"
      "end");
  // The streamed operands are evaluated only when the assertion fails, so Problems[0] is not
  // touched after a good reading.
  ASSERT_TRUE(read.Good()) << read.Problems[0].Line << ": " << read.Problems[0].Message;
  ASSERT_EQ(read.Formulas.size(), 2u);
  // Lines holds the line of each formula's opening word, counted from 1, with comment and blank
  // lines included.
  EXPECT_EQ(read.Lines, (std::vector<int>{3, 11}));
  const FormulaRecord& f = read.Formulas[0];
  // One blank separates the field word from the name. The second blank belongs to the name, and so
  // does a # inside it; the same holds for the row name below.
  EXPECT_EQ(f.Name, " Area # not a comment");
  EXPECT_EQ(f.NotationIndex, Notation::Alg);
  EXPECT_EQ(f.ParamNames[1], " Height");
  EXPECT_EQ(f.FromValues[1], -1500);
  EXPECT_EQ(f.ToValues[1], .25);
  EXPECT_EQ(f.AxisMarks[1], AxisMark::Y);
  EXPECT_EQ(f.ParamNames[0], "");
  // The run-together (2+3)= gives six keys, and [e^ x] is one key despite the blank inside its
  // brackets. With M2, [X], m1 and 1/X that makes 11 keys, so StepCount is 12.
  const std::vector<int> keys = {
      key::kParam1 + 1, key::kMultiply, key::kOpenParen, 2,          key::kAdd,       3,
      key::kCloseParen, key::kEquals,   key::kParam1,    key::kExpX, key::kReciprocal};
  EXPECT_EQ(f.StepCount, static_cast<int>(keys.size()) + 1);
  EXPECT_EQ(std::vector<int>(f.Keys.begin() + 1, f.Keys.begin() + f.StepCount), keys);
  EXPECT_EQ(read.Formulas[1].NotationIndex, Notation::Rpn);
  // An empty key list is accepted, and StepCount still counts position 0.
  EXPECT_EQ(read.Formulas[1].StepCount, 1);
}

// The expected keys come from TokenKeys instead of a list written by hand, so the test holds the
// two readings together: a change to how one of them splits a number has to be made in the other
// too.
TEST(FormulaText, ReadsANumberTokenAsTheKeysCommandDoes) {
  // Digits and points are read apart from the other tokens; signs and exponents are not.
  for (const std::string token : {"7", "007", "12.5", ".", "..", "1.2.3", ".5", "5.", "-2",
                                  "1e5", "2E-3", "1.5e+2", "3-4"}) {
    const FormulaTextRead read =
        ReadFormulaText("formula n\nnotation alg\nkeys\n  " + token + "\nend\n");
    ASSERT_TRUE(read.Good()) << token;
    std::vector<int> expected;
    ASSERT_EQ(TokenKeys(token, expected), TokenMeaning::Keys) << token;
    const FormulaRecord& f = read.Formulas[0];
    // The slice leaves out position 0 and stops before StepCount, which is one past the last key.
    EXPECT_EQ(std::vector<int>(f.Keys.begin() + 1, f.Keys.begin() + f.StepCount), expected)
        << token;
  }
}

// The formulas of every fixture file as the program itself stored them.
struct RecordedFile {
  std::string Name;
  // The saved file's contents, read from disk while the panel still exists.
  std::string Bytes;
  // A copy of the panel's own list, taken after recording, to be compared with Bytes.
  std::vector<FormulaRecord> Formulas;
};

// Each fixture gets a new folder, host and panel, so no formula recorded for one can turn up in
// another's file.
std::vector<RecordedFile> RecordedFiles() {
  std::vector<RecordedFile> files;
  for (const test::LearnedFixture& fixture : test::LearnedFixtures()) {
    test::TempFolder dir;
    test::ScriptedHost host;
    // The panel is handed a pointer to the host, so the host is declared first and is destroyed
    // after it.
    Panel panel(&host);
    // Loading comes before recording because it tells the panel which folders to use; the file
    // read back below is looked for in that same temporary folder.
    panel.Load(dir.Folders());
    fixture.Record(panel);
    files.push_back({fixture.Name, dir.Read("qrvnfmla.dat"), panel.Learned});
  }
  return files;
}

TEST(FormulaText, EveryRecordedFileReadsBackByteForByte) {
  // Set before the fixtures are recorded, so the recording, the text and the reading back all run
  // under the decimal comma.
  QRV_UNDER_DECIMAL_COMMA(locale);
  for (const RecordedFile& file : RecordedFiles()) {
    SCOPED_TRACE(file.Name);
    // With no formulas the round trip would pass without testing anything.
    ASSERT_FALSE(file.Formulas.empty());
    ASSERT_EQ(EncodeFormulaFile(file.Formulas), file.Bytes);  // as held, so as written
    const std::string text = FormulasText(file.Formulas);
    const FormulaTextRead read = ReadFormulaText(text);
    ASSERT_TRUE(read.Good()) << read.Problems[0].Line << ": " << read.Problems[0].Message << "\n"
                             << text;
    // Comparing encoded bytes also tells -0 from 0, which comparing the doubles with == would not.
    EXPECT_EQ(EncodeFormulaFile(read.Formulas), file.Bytes) << text;
    EXPECT_EQ(FormulasText(read.Formulas), text);
    // The search includes the newline, so it matches only at the start of a line. The line then
    // runs from at + 1 up to the next newline. The check covers the row's name as well, so a
    // fixture whose row name holds a comma would fail here.
    for (std::size_t at = text.find("\nparam "); at != std::string::npos;
         at = text.find("\nparam ", at + 1)) {
      const std::string line = text.substr(at + 1, text.find('\n', at + 1) - at - 1);
      EXPECT_EQ(line.find(','), std::string::npos) << line;  // no decimal comma
    }
  }
}

TEST(FormulaText, TheFixturesHoldWhatTheyAreNamedFor) {
  // The round trip above means something only if the odd cases are really in the files.
  const std::vector<RecordedFile> files = RecordedFiles();
  auto formulas = [&](const std::string& name) {
    for (const RecordedFile& f : files) {
      if (f.Name == name) return f.Formulas;
    }
    ADD_FAILURE() << name;
    return std::vector<FormulaRecord>{};
  };
  // The extra one is position 0, which is counted but holds no key; the longest recording below
  // adds it too.
  EXPECT_EQ(formulas("every key")[0].StepCount, kKeyCount + 1);
  // size() counts UTF-8 bytes, and the characters outside ASCII add 7 bytes to the 128 characters.
  EXPECT_EQ(formulas("longest names")[0].Name.size(), 128u + 7u);  // 128 characters
  EXPECT_EQ(formulas("longest recording")[0].StepCount, kMaxRecordedKeys + 1);
  EXPECT_EQ(formulas("rpn")[0].NotationIndex, Notation::Rpn);
  const FormulaRecord limits = formulas("bay at its limits")[0];
  // The sign bit is tested separately because -0 == 0 is true.
  EXPECT_TRUE(limits.FromValues[0] == 0 && std::signbit(limits.FromValues[0]));
  // This is the smallest subnormal double, the value most easily lost to zero on the way through
  // text.
  EXPECT_EQ(limits.ToValues[0], 5e-324);
  EXPECT_EQ(limits.AxisMarks[2], AxisMark::X);
  EXPECT_EQ(limits.AxisMarks[6], AxisMark::Y);
  EXPECT_GT(formulas("recalled constants")[0].StepCount, 30);
}

TEST(FormulaText, NamesTheLineOfEachProblem) {
  // The control: it must read without a problem at the end of the test, so a refusal above comes
  // from what the case changed.
  const std::string good = "formula A\nnotation ALG\nkeys\n  m1\nend\n";
  const struct {
    std::string Text;
    int Line;
    std::string Message;  // a part of it
  } cases[] = {
      {"formula A\nnotation ALG\nkeys\n  m1 sine\nend\n", 4, "unknown token 'sine'"},
      {"formula A\nnotation ALG\nkeys\n  ff\nend\n", 4, "unknown token 'ff'"},
      {"formula A\nnotation ALG\nkeys\n  deg m1\nend\n", 4, "'deg' sets the calculator"},
      {"formula A\nnotation ALG\nkeys\n  paste:2\nend\n", 4, "presses no key"},
      {"formula A\nnotation ALGEBRA\nkeys\nend\n", 2, "ALG or RPN, not 'ALGEBRA'"},
      {"formula A\nnotation ALG\nnotation RPN\nkeys\nend\n", 3, "twice (first on line 2)"},
      {"formula A\nkeys\nend\n", 1, "no 'notation'"},
      {"formula A\nnotation ALG\nend\n", 1, "no 'keys'"},
      {"formula A\nnotation ALG\nkeys\n  m1\n", 1, "no 'end'"},
      {"formula A\nnotation ALG\nkeys\nformula B\nnotation ALG\nkeys\nend\n", 1,
       "no 'end' before the next formula"},
      {"formula A\nnotation ALG\ncolour red\nkeys\nend\n", 3, "unknown field 'colour'"},
      {"notation ALG\n" + good, 1, "expected 'formula NAME'"},
      {"formula A\nnotation ALG\nparam 8 from 0 to 0 axis x name\nkeys\nend\n", 3,
       "row from 1 to 7"},
      {"formula A\nnotation ALG\nparam 1 from 1,5 to 0 axis x name\nkeys\nend\n", 3,
       "'1,5' is not a number"},
      {"formula A\nnotation ALG\nparam 1 from 1 to 1E+309 axis x name\nkeys\nend\n", 3,
       "'1E+309' is not a number"},
      {"formula A\nnotation ALG\nparam 1 from nan to 0 axis x name\nkeys\nend\n", 3,
       "not a number"},
      {"formula A\nnotation ALG\nparam 1 from 0 to 0 axis z name\nkeys\nend\n", 3,
       "x, y or none, not 'z'"},
      {"formula A\nnotation ALG\nparam 1 from 0 axis x name\nkeys\nend\n", 3, "expected 'to'"},
      {"formula A\nnotation ALG\nparam 1 from 0 to 0 axis x\nkeys\nend\n", 3,
       "expected 'name' at the end of the line"},
      {"formula A\nnotation ALG\nparam 2 from 0 to 0 axis x name\nparam 2 from 0 to 0 axis x "
       "name\nkeys\nend\n",
       4, "param 2 is given twice"},
      {"formula A\tB\nnotation ALG\nkeys\nend\n", 1, "holds a tab"},
      {"formula A \xE2\x9C\x93\nnotation ALG\nkeys\nend\n", 1, "'\xE2\x9C\x93', a character"},
      {"formula A\nnotation ALG\nparam 3 from 0 to 0 axis x name " + std::string(129, 'n') +
           "\nkeys\nend\n",
       3, "parameter 3 is 129 characters long"},
      {"formula A\nnotation ALG\nkeys\n" + std::string(125, '1') + "\n" + std::string(125, '2') +
           "\nend\n",
       5, "more than 249 keys"},
      {"formula A\nnotation ALG\nkeys\nend now\n", 4, "'end' stands alone"},
  };
  for (const auto& c : cases) {
    const FormulaTextRead read = ReadFormulaText(c.Text);
    ASSERT_FALSE(read.Good()) << c.Text;
    // Only the first problem is compared; a case may cause further ones.
    EXPECT_EQ(read.Problems[0].Line, c.Line) << c.Text;
    EXPECT_NE(read.Problems[0].Message.find(c.Message), std::string::npos)
        << c.Text << "\n"
        << read.Problems[0].Message;
  }
  EXPECT_TRUE(ReadFormulaText(good).Good());
  // A text without formulas is not an error.
  EXPECT_TRUE(ReadFormulaText("").Good());
}

TEST(FormulaText, RefusesTooLongALineAndTooManyFormulas) {
  std::string text = "formula A\nnotation ALG\nkeys\n";
  // One character over the limit. These digits would also be far too many keys, so the check below
  // requires the line's length to be reported first.
  text += std::string(kMaxFormulaTextLine + 1, '1');
  text += "\nend\n";
  FormulaTextRead read = ReadFormulaText(text);
  ASSERT_FALSE(read.Good());
  EXPECT_EQ(read.Problems[0].Line, 4);
  EXPECT_NE(read.Problems[0].Message.find("longer than 1 MiB"), std::string::npos);

  std::string many;
  for (int i = 0; i <= kMaxUserFormulas; ++i) many += "formula F\nnotation ALG\nkeys\nend\n";
  read = ReadFormulaText(many);
  // The excess is reported once, and the 1000 formulas before it are kept.
  ASSERT_EQ(read.Problems.size(), 1u);
  EXPECT_EQ(read.Problems[0].Line, 4 * kMaxUserFormulas + 1);
  EXPECT_NE(read.Problems[0].Message.find("more than 1000 formulas"), std::string::npos);
  EXPECT_EQ(read.Formulas.size(), static_cast<std::size_t>(kMaxUserFormulas));
}

TEST(FormulaText, KeepsTheFirstHundredProblemsAndCountsTheRest) {
  std::string text;
  for (int i = 0; i < 150; ++i) text += "junk\n";
  const FormulaTextRead read = ReadFormulaText(text);
  EXPECT_EQ(read.Problems.size(), kMaxProblems);
  EXPECT_EQ(read.MoreProblems, 50);
  EXPECT_EQ(read.Problems.back().Line, 100);
}

TEST(FormulaText, NamesTheFileCannotHold) {
  const struct {
    std::string Name;
    // The limit is 128 characters of Windows-1252, not bytes of UTF-8, and control characters are
    // refused at any length.
    bool Fits;
  } cases[] = {
      {"", true},
      {"Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D", true},
      {std::string(128, 'a'), true},
      {std::string(127, 'a') + "\xC3\xA9", true},  // 128 characters, 129 bytes of UTF-8
      {std::string(129, 'a'), false},
      {"tab\there", false},
      {"line\nend", false},
      {"cr\r", false},
      {"\xCE\xA9 omega", false},    // not in Windows-1252
      {"\xF0\x9F\x98\x80", false},  // nor is an emoji
      {"broken \xC3", false},       // cut UTF-8
      {"\xC0\x80 overlong", false},
  };
  // NameProblem returns an empty string when the name fits, otherwise the reason it does not.
  for (const auto& c : cases) EXPECT_EQ(NameProblem(c.Name).empty(), c.Fits) << c.Name;
}

}  // namespace
}  // namespace qrv
