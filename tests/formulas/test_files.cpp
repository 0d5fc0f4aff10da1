// The data files against bytes written out by hand, their bounds checks, and the
// atomic writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "base/atomic_file.h"
#include "base/cp1252.h"
#include "base/text_items.h"
#include "failing_writes.h"
#include "formulas/constants_file.h"
#include "formulas/formula_file.h"
#include "support/decimal_comma_locale.h"
#include "temp_folder.h"

namespace qrv {
namespace {

using test::TempFolder;

// Compares the readers and writers of the data files with byte strings built by hand, so an error
// made alike in encoding and decoding still shows. Header and AreaRecord give the expected bytes,
// AreaFormula the same record in memory, and the formula tests join, patch or cut these, often
// through a file in a TempFolder. ExpectTheSameOneByOne repeats a read through the callback form
// and compares the outcome. The constants and pointer tests work mostly on literal texts. The last
// tests cover the Windows-1252 conversion and WriteFileAtomic, whose fixture resets a global write
// limit after each test.
std::string Zeros(std::size_t n) {
  return std::string(n, '\0');
}
std::string Blanks(std::size_t n) {
  return std::string(n, ' ');
}
// Takes ints so that values above 0x7F can be listed without a narrowing error; each one becomes a
// single char.
std::string B(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s += static_cast<char>(b);
  return s;
}

// Record 1 of a file holding `count` formulas.
std::string Repeat(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

// The count is stored low byte first and the rest of the slot is zero: 2 + 1654 = 1656 bytes, the
// size of one record. Formula n therefore starts at n * 1656. Header(1001) begins with E9 03.
std::string Header(int count) {
  return B({count & 0xFF, count >> 8}) + Zeros(1654);
}

// A learned "Area" = M1 x M2 = in ALG, with the bay: Width 3 .. 10 marked x, Height 4 .. 0
// marked y; laid out byte by byte.
std::string AreaRecord() {
  std::string r;
  r += "Area" + Blanks(124);                                // 0: Name
  r += B({0x05, 0x00});                                     // 128: StepCount 5
  r += B({0x01, 0x00});                                     // 130: NotationIndex 1 (ALG)
  // Slot 0 stays 0 and the four keys sit in slots 1 to 4, so StepCount 5 counts slot 0 as well.
  // Five slots written out plus 492 zeros make 502 bytes, or 251 slots of two bytes, which ends
  // the field at 634.
  r += B({0, 0, 35, 0, 20, 0, 36, 0, 17, 0}) + Zeros(492);  // 132: Keys 0..250
  // Values are little-endian doubles: 3 is 0x4008000000000000, so its only nonzero bytes, 08 40,
  // come last.
  r += B({0, 0, 0, 0, 0, 0, 0x08, 0x40});                   // 634: FromValues(0) = 3
  r += B({0, 0, 0, 0, 0, 0, 0x10, 0x40});                   // 642: FromValues(1) = 4
  r += Zeros(40);                                           //      FromValues(2..6) = 0
  r += "Width" + Blanks(123);                               // 690: ParamNames(0)
  // Padding is counted in file bytes. The name takes five bytes in Windows-1252 and so 123 blanks,
  // although its UTF-8 form in AreaFormula is seven bytes long.
  r += "Gr" + B({0xF6, 0xDF}) + "e" + Blanks(123);          // 818: ParamNames(1) "Größe"
  for (int i = 2; i < 7; ++i) r += Blanks(128);             //      ParamNames(2..6)
  r += B({1, 0, 2, 0}) + Zeros(10);                         // 1586: AxisMarks 1, 2, 0...
  r += B({0, 0, 0, 0, 0, 0, 0x24, 0x40});                   // 1600: ToValues(0) = 10
  r += B({0, 0, 0, 0, 0, 0, 0xF0, 0xBF});                   // 1608: ToValues(1) = -1
  r += Zeros(40);
  return r;
}

FormulaRecord AreaFormula() {
  FormulaRecord f;
  f.Name = "Area";  // a record keeps its texts without the padding
  f.StepCount = 5;
  f.NotationIndex = Notation::Alg;
  f.Keys[1] = 35;
  f.Keys[2] = 20;
  f.Keys[3] = 36;
  f.Keys[4] = 17;
  f.FromValues = {3, 4, 0, 0, 0, 0, 0};
  f.ToValues = {10, -1, 0, 0, 0, 0, 0};
  f.ParamNames[0] = "Width";
  f.ParamNames[1] =
      "Gr\xC3\xB6\xC3\x9F"
      "e";
  f.AxisMarks = {AxisMark::X, AxisMark::Y};
  return f;
}

// The file read one formula at a time must hand over exactly what the kept reading keeps.
void ExpectTheSameOneByOne(const std::string& path, const FormulaFileRead& kept,
                           const std::string& what) {
  std::vector<FormulaRecord> taken;
  // With a callback the records go to it in file order and the returned list stays empty; Exists
  // and Damaged must still come out as in the plain read.
  const FormulaFileRead read =
      ReadFormulaFile(path, [&](const FormulaRecord& f) { taken.push_back(f); });
  EXPECT_TRUE(read.Formulas.empty()) << what;
  EXPECT_EQ(read.Exists, kept.Exists) << what;
  EXPECT_EQ(read.Damaged, kept.Damaged) << what;
  EXPECT_TRUE(taken == kept.Formulas) << what;
}

TEST(FormulaFile, RecordMatchesTheHandWrittenBytes) {
  std::string bytes = AreaRecord();
  // DecodeFormulaRecord gets a bare pointer and no length, so a wrong size has to end the test
  // before the call.
  ASSERT_EQ(bytes.size(), 1656u);
  auto decoded = DecodeFormulaRecord(bytes.data());
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, AreaFormula());
  EXPECT_EQ(EncodeFormulaRecord(AreaFormula()), bytes);
}

TEST(FormulaFile, ShortTextsArePaddedAndLongOnesCut) {
  FormulaRecord f = AreaFormula();
  f.Name = "Ab";
  f.ParamNames[0] = std::string(200, 'x');
  std::string bytes = EncodeFormulaRecord(f);
  EXPECT_EQ(bytes.substr(0, 128), "Ab" + Blanks(126));
  // Of the 200 letters 128 fill the field. The next check, at 818, shows that the surplus did not
  // spill into or shift the following name.
  EXPECT_EQ(bytes.substr(690, 128), std::string(128, 'x'));
  EXPECT_EQ(bytes.substr(818, 128), AreaRecord().substr(818, 128));
}

TEST(FormulaFile, CountDecidesHowManyRecordsAreRead) {
  TempFolder dir;
  // Count 2 with three records behind it: the third is left from a deletion.
  std::string third = AreaRecord();
  // Five characters replace five ("Area" and one blank), so the record keeps its length and every
  // later offset holds.
  third.replace(0, 5, "Third");
  dir.Write("f.dat", Header(2) + AreaRecord() + AreaRecord() + third);
  auto read = ReadFormulaFile(dir.File("f.dat"));
  EXPECT_TRUE(read.Exists);
  EXPECT_FALSE(read.Damaged);
  ASSERT_EQ(read.Formulas.size(), 2u);
  EXPECT_EQ(read.Formulas[1], AreaFormula());

  // Records are numbered from 1 here: 2 is the last one the count covers, and 3 is refused
  // although its bytes are in the file.
  auto one = ReadFormulaRecord(dir.File("f.dat"), 2);
  ASSERT_TRUE(one);
  EXPECT_EQ(*one, AreaFormula());
  EXPECT_FALSE(ReadFormulaRecord(dir.File("f.dat"), 3));  // behind the count
}

TEST(FormulaFile, MissingAndEmptyFilesHoldNoFormulas) {
  TempFolder dir;
  auto missing = ReadFormulaFile(dir.File("none.dat"));
  // Exists is what tells a missing file from an empty one; neither is Damaged, whereas a file of a
  // single byte is.
  EXPECT_FALSE(missing.Exists);
  EXPECT_FALSE(missing.Damaged);
  dir.Write("empty.dat", "");
  auto empty = ReadFormulaFile(dir.File("empty.dat"));
  EXPECT_TRUE(empty.Exists);
  EXPECT_FALSE(empty.Damaged);
  EXPECT_TRUE(empty.Formulas.empty());
}

TEST(FormulaFile, WholeFileIsTheCountThenTheRecords) {
  std::string bytes = EncodeFormulaFile({AreaFormula(), AreaFormula()});
  EXPECT_EQ(bytes, Header(2) + AreaRecord() + AreaRecord());
  EXPECT_EQ(EncodeFormulaFile({}), Header(0));
}

struct Damage {
  const char* What;
  std::function<void(std::string&)> Apply;  // on the second of three records
};

TEST(FormulaFile, RecordOutOfBoundsIsUnreadableAndTheOthersAreKept) {
  // The header slot and the first record come before it, 3312 bytes in all.
  const std::size_t r = 2 * 1656;  // start of the second formula's record
  // Each offset is the start of a field plus the slot times its size: axis mark 6 lies at 1586 +
  // 12 = 1598, and key -1 sets both bytes of slot 4, at 140 and 141. The patched keys are in slots
  // below StepCount 5, since later ones are not checked. StepCount 252 is one more than the 251
  // slots of Keys.
  std::vector<Damage> cases = {
      {"StepCount 0", [&](std::string& f) { f[r + 128] = 0; }},
      {"StepCount 252", [&](std::string& f) { f[r + 128] = static_cast<char>(252); }},
      {"negative StepCount", [&](std::string& f) { f[r + 129] = static_cast<char>(0xFF); }},
      {"key 59", [&](std::string& f) { f[r + 132 + 2 * 2] = 59; }},
      {"key -1", [&](std::string& f) { f[r + 132 + 2 * 4] = f[r + 133 + 2 * 4] = '\xFF'; }},
      {"axis mark 3", [&](std::string& f) { f[r + 1586 + 2 * 6] = 3; }},
      {"notation 2", [&](std::string& f) { f[r + 130] = 2; }},
      {"value not a number",
       [&](std::string& f) {
         // The bytes form 0x7FF8000000000000, a quiet NaN, in ToValues(3) at 1600 + 24 = 1624.
         f.replace(r + 1600 + 8 * 3, 8, B({0, 0, 0, 0, 0, 0, 0xF8, 0x7F}));
       }},
  };
  TempFolder dir;
  for (const auto& c : cases) {
    // The file is built anew for each case, so that one patch never adds to another.
    std::string third = AreaRecord();
    third.replace(0, 5, "Third");
    std::string file = Header(3) + AreaRecord() + AreaRecord() + third;
    c.Apply(file);
    dir.Write("f.dat", file);
    auto read = ReadFormulaFile(dir.File("f.dat"));
    EXPECT_TRUE(read.Damaged) << c.What;
    // Damaged speaks for the whole file, but only the bad record is dropped: reading goes on and
    // the third formula moves up to index 1.
    ASSERT_EQ(read.Formulas.size(), 2u) << c.What;
    EXPECT_EQ(read.Formulas[0], AreaFormula()) << c.What;
    EXPECT_EQ(read.Formulas[1].Name.substr(0, 5), "Third") << c.What;
    ExpectTheSameOneByOne(dir.File("f.dat"), read, c.What);
  }
}

TEST(FormulaFile, KeysBehindStepCountAreNotChecked) {
  std::string bytes = AreaRecord();
  // Slot 7 starts at 132 + 14 = 146. The value 99 would not pass inside the counted steps, where
  // 59 is already refused.
  bytes[132 + 2 * 7] = 99;  // position 7, behind StepCount 5
  EXPECT_TRUE(DecodeFormulaRecord(bytes.data()));
}

TEST(FormulaFile, ManyRecordsReadInTheirOrderWithTheirTexts) {
  TempFolder dir;
  std::vector<FormulaRecord> formulas;
  // 1000 formulas are the most the reader accepts; a count of 1001 is treated as damage.
  for (int i = 0; i < 1000; ++i) {
    FormulaRecord f = AreaFormula();
    // Blanks inside, and letters outside ASCII, survive the trip; blanks at the end are the
    // field's padding.
    f.Name = FieldText(
        "Gr\xC3\xB6\xC3\x9F"
        "e " +
        std::to_string(i) + "  \xE2\x82\xAC   ");
    // The lengths run from 0 to 129, which covers an empty field, one filled exactly at 128 and
    // one that is cut.
    f.ParamNames[6] = FieldText(std::string(i % 130, 'p'));
    formulas.push_back(f);
  }
  dir.Write("f.dat", EncodeFormulaFile(formulas));
  auto read = ReadFormulaFile(dir.File("f.dat"));
  EXPECT_FALSE(read.Damaged);
  ASSERT_EQ(read.Formulas.size(), formulas.size());
  for (std::size_t i = 0; i < formulas.size(); ++i) {
    ASSERT_EQ(read.Formulas[i], formulas[i]) << i;
  }
  // The three blanks after the last letter are gone and the two before it are kept.
  EXPECT_EQ(read.Formulas[7].Name,
            "Gr\xC3\xB6\xC3\x9F"
            "e 7  \xE2\x82\xAC");
  EXPECT_EQ(read.Formulas[129].ParamNames[6], std::string(128, 'p'));
  ExpectTheSameOneByOne(dir.File("f.dat"), read, "1000 records");
  ExpectTheSameOneByOne(dir.File("none.dat"), ReadFormulaFile(dir.File("none.dat")), "none");
}

TEST(FormulaFile, TrimRightTakesOnlyTheTrailingBlanks) {
  struct {
    std::string Text, Trimmed;
  } cases[] = {
      {"", ""},
      {" ", ""},
      {std::string(128, ' '), ""},
      {"a", "a"},
      {"a ", "a"},
      {"a" + Blanks(9), "a"},
      {" a" + Blanks(16), " a"},
      {"a b" + Blanks(7), "a b"},
      {"ab       c" + Blanks(8), "ab       c"},
      {"\tx\t ", "\tx\t"},  // only blanks go
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TrimRight(c.Text), c.Trimmed) << "'" << c.Text << "'";
    EXPECT_EQ(TrimRightView(c.Text), c.Trimmed) << "'" << c.Text << "'";
  }
}

// A record keeps what the field would hold without its padding, so padding it again gives the
// field: the cut counts Windows-1252 bytes, not UTF-8 ones.
TEST(FormulaFile, FieldTextIsTheFieldWithoutItsPadding) {
  const std::string e = "\xC3\xA9";  // U+00E9, one byte in the file
  // 130 accented letters are 260 bytes in UTF-8 but 130 in the file, so 128 letters stay. With 127
  // x before it, the accented letter is byte 128 and is kept whole. In the last case the cut at
  // 128 leaves 126 x and two blanks, and the blanks are then trimmed as padding.
  struct {
    std::string Text, Kept;
  } cases[] = {
      {"", ""},
      {Blanks(5), ""},
      {"Area", "Area"},
      {" a  b" + Blanks(3), " a  b"},
      {std::string(200, 'x'), std::string(128, 'x')},
      {Repeat(e, 130), Repeat(e, 128)},
      {std::string(127, 'x') + e + "y", std::string(127, 'x') + e},
      {std::string(126, 'x') + "  yy", std::string(126, 'x')},  // the cut leaves blanks at the end
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FieldText(c.Text), c.Kept) << "'" << c.Text << "'";
    EXPECT_EQ(FitField(FieldText(c.Text)), FitField(c.Text)) << "'" << c.Text << "'";
  }
}

TEST(FormulaFile, BadCountOrShortFileIsDamaged) {
  TempFolder dir;
  struct Case {
    const char* What;
    std::string Bytes;
    std::size_t Kept;
  };
  // A count out of range discards everything, even the good record behind it. A count in range but
  // larger than the data keeps each complete record and drops the partial one.
  std::vector<Case> cases = {
      {"count 1001", Header(1001) + AreaRecord(), 0},
      {"count -1", B({0xFF, 0xFF}) + Zeros(1654) + AreaRecord(), 0},
      {"one byte", B({1}), 0},
      {"count 3, two records", Header(3) + AreaRecord() + AreaRecord(), 2},
      {"last record cut short", Header(2) + AreaRecord() + AreaRecord().substr(0, 1000), 1},
      // Many records are read a block at a time: a file cut in a later block keeps the rest.
      {"count 70, 69 records", Header(70) + Repeat(AreaRecord(), 69), 69},
      {"count 70, cut in the last", Header(70) + Repeat(AreaRecord(), 69) + Zeros(10), 69},
  };
  for (const auto& c : cases) {
    dir.Write("f.dat", c.Bytes);
    auto read = ReadFormulaFile(dir.File("f.dat"));
    EXPECT_TRUE(read.Damaged) << c.What;
    EXPECT_EQ(read.Formulas.size(), c.Kept) << c.What;
    ExpectTheSameOneByOne(dir.File("f.dat"), read, c.What);
  }
}

// One line for the count and two for each constant, value then quoted name: 1 + 2 * 3 = 7 lines,
// the last one also ended by CR LF.
const char* const kDefaultConstantsFile =
    "3\r\n3.1415927\r\n\"Pi\"\r\n6.6732E-11\r\n\"Gravitational constant\"\r\n9.80665\r\n"
    "\"Acceleration of free fall\"\r\n";

TEST(ConstantsFile, DefaultsAreSevenLines) {
  EXPECT_EQ(EncodeConstantsFile(DefaultConstants()), kDefaultConstantsFile);
  auto back = DecodeConstantsFile(kDefaultConstantsFile);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, DefaultConstants());
}

TEST(ConstantsFile, AwkwardNamesSurviveARoundTrip) {
  std::vector<ConstantRecord> constants = {{-0.5, "Speed, of light"},
                                           {1E+20, "A \"quoted\" name"},
                                           {2.5E-07, "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"},
                                           {0, ""}};
  std::string bytes = EncodeConstantsFile(constants);
  // Windows-1252 in the file: é = E9, € = 80.
  EXPECT_NE(bytes.find("\"\xE9t\xE9 \x80\""), std::string::npos);
  // A value below 1 is written without the zero before its point, so -0.5 becomes -.5.
  EXPECT_NE(bytes.find("\r\n-.5\r\n"), std::string::npos);
  auto back = DecodeConstantsFile(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, constants);
}

// Every value a constant can hold is written with the digits it takes to read back the same:
// subnormals, the largest doubles, and values 15 digits would round to another one.
TEST(ConstantsFile, EveryValueReadsBackAsWritten) {
  const double max = std::numeric_limits<double>::max();
  std::vector<ConstantRecord> constants = {
      {-1E-311, "tiny"},  {max, "largest"},
      {-max, "lowest"},   {99999999999999984.0, "seventeen digits"},
      {0.1 + 0.2, "sum"}, {std::numeric_limits<double>::denorm_min(), "least"}};
  const std::string bytes = EncodeConstantsFile(constants);
  // Each number has only as many digits as it needs. Doubles near 1E+17 lie 16 apart, so
  // 9.999999999999998E+16 already leads back to 99999999999999984, while 0.1 + 0.2 needs all 17
  // digits.
  EXPECT_EQ(bytes,
            "6\r\n-1E-311\r\n\"tiny\"\r\n1.7976931348623157E+308\r\n\"largest\"\r\n"
            "-1.7976931348623157E+308\r\n\"lowest\"\r\n9.999999999999998E+16\r\n"
            "\"seventeen digits\"\r\n.30000000000000004\r\n\"sum\"\r\n5E-324\r\n\"least\"\r\n");
  auto back = DecodeConstantsFile(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, constants);
  // Written by hand, as another program or an older save may have: a subnormal is a value, a
  // value below the smallest one is zero, and only a value too large for a double is refused.
  auto tiny = DecodeConstantsFile("2\r\n-1E-311\r\n\"a\"\r\n1E-999\r\n\"b\"\r\n");
  ASSERT_TRUE(tiny);
  EXPECT_EQ((*tiny)[0].Value, -1E-311);
  EXPECT_EQ((*tiny)[1].Value, 0);
  // The largest double is about 1.7977E+308. One value beyond it makes the whole text unreadable,
  // not just its own entry.
  EXPECT_FALSE(DecodeConstantsFile("1\r\n1.8E+308\r\n\"a\"\r\n"));
}

// The desktop's locale (Qt sets the process's locale from it) must not change a byte written
// or a value read.
TEST(DataFiles, ReadAndWriteTheSameUnderADecimalComma) {
  QRV_UNDER_DECIMAL_COMMA(locale);
  EXPECT_EQ(EncodeConstantsFile(DefaultConstants()), kDefaultConstantsFile);
  auto back = DecodeConstantsFile(kDefaultConstantsFile);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, DefaultConstants());
  const std::vector<ConstantRecord> halves = {{2.5, "a"}, {-0.25, "b"}, {1.5E-20, "c"}};
  EXPECT_EQ(EncodeConstantsFile(halves),
            "3\r\n2.5\r\n\"a\"\r\n-.25\r\n\"b\"\r\n1.5E-20\r\n\"c\"\r\n");
  EXPECT_EQ(DecodeConstantsFile(EncodeConstantsFile(halves)), halves);
}

TEST(ConstantsFile, ItemsMayShareALineSeparatedByCommas) {
  // Blanks around an unquoted item are dropped, a comma inside quotes belongs to the name, a name
  // may come without quotes, and a bare LF ends a line as CR LF does.
  auto read = DecodeConstantsFile("2\r\n 1.5 ,\"a, b\"\r\n2,c d \n");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 2u);
  EXPECT_EQ((*read)[0], (ConstantRecord{1.5, "a, b"}));
  EXPECT_EQ((*read)[1], (ConstantRecord{2, "c d"}));
}

TEST(ConstantsFile, UnreadableTexts) {
  // One fault is enough to refuse the text, with no partial result: in the sixth the first
  // constant is complete but the second is missing. "inf" is refused although common number
  // parsers accept it, and the last name never closes its quote.
  for (const char* text :
       {"", "x\r\n", "1002\r\n", "-1\r\n", "1.5\r\n", "2\r\n1\r\n\"a\"\r\n",
        "1\r\nabc\r\n\"a\"\r\n", "1\r\n1\r\n", "1\r\ninf\r\n\"a\"\r\n", "1\r\n1\r\n\"a, b"}) {
    EXPECT_FALSE(DecodeConstantsFile(text)) << text;
  }
}

TEST(Cp1252, RoundTripsAndReplacesWhatItLacks) {
  std::string all;
  // The range includes 81, 8D, 8F, 90 and 9D, to which Windows-1252 assigns no character; they too
  // must come back unchanged.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
  EXPECT_EQ(Cp1252ToUtf8("\x80\x93\xFC"), "\xE2\x82\xAC\xE2\x80\x9C\xC3\xBC");
  EXPECT_EQ(Cp1252ToUtf8("ab\x80"
                         "cd\xFC"
                         "e"),
            "ab\xE2\x82\xAC"
            "cd\xC3\xBC"
            "e");
  // The three UTF-8 bytes of the character give a single question mark, not one each.
  EXPECT_EQ(Utf8ToCp1252("a\xE4\xB8\xAD"
                         "b"),
            "a?b");                      // a CJK character
  EXPECT_EQ(Utf8ToCp1252("\xC3"), "?");  // a cut sequence
}

class AtomicWrite : public ::testing::Test {
 protected:
  void TearDown() override { test::WriteStopAfter = -1; }
  TempFolder dir;
};

TEST_F(AtomicWrite, ReplacesTheFile) {
  dir.Write("a.dat", "old");
  std::string error;
  EXPECT_TRUE(WriteFileAtomic(dir.File("a.dat"), "new contents", error));
  EXPECT_EQ(dir.Read("a.dat"), "new contents");
}

TEST_F(AtomicWrite, InterruptedWriteLeavesTheOldFile) {
  dir.Write("a.dat", "old contents");
  test::WriteStopAfter = 3;
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(dir.File("a.dat"), "new contents, longer", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(dir.Read("a.dat"), "old contents");
  // No temporary file is left behind.
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path)) ++files;
  EXPECT_EQ(files, 1);
}

TEST_F(AtomicWrite, MissingFolderFails) {
  std::string error;
  // The writer does not create parent folders; a missing one is an ordinary failure.
  EXPECT_FALSE(WriteFileAtomic(dir.File("no/such/a.dat"), "x", error));
}

}  // namespace
}  // namespace qrv
