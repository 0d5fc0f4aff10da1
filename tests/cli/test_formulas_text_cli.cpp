// formulas --show, --export and --import run as the user runs them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli/command_runner.h"
#include "formulas/formula_file.h"
#include "formulas/formula_text.h"
#include "support/learned_fixtures.h"
#include "support/scripted_host.h"

namespace qrv {
namespace {

using test::Outcome;

// Runs the program's text export, listing and import of learned formulas as subprocesses and
// compares exit status, output and the bytes of the formula file. A formula gets into a data
// folder either through a learn command or by driving a Panel in this process; from there the
// tests carry it through text and back into a formula file. Refused imports and exports are
// checked against a snapshot of the file taken beforehand, so a partial store shows up as a byte
// difference. Numbers expected in the tests start at 13, because learned formulas are listed after
// twelve built-in ones.
class FormulaTextCommands : public test::CommandTest {
 protected:
  // Records a fixture into the data folder `folder` as the window would.
  static void Record(const test::LearnedFixture& fixture, const std::string& folder) {
    // Declared before the panel, which is given its address, so the host is destroyed after the
    // panel.
    test::ScriptedHost host;
    Panel panel(&host);
    DataFolders folders;
    // Both folders are the same one, so what the fixture records ends up where the later commands
    // look for it.
    folders.ProgramFolder = folder;
    folders.WriteFolder = folder;
    panel.Load(folders);
    fixture.Record(panel);
  }
  // Creates the folder if needed and returns its path; a folder that exists already is kept with
  // its contents.
  std::string Sub(const std::string& name) const {
    std::filesystem::create_directories(dir + "/" + name);
    return dir + "/" + name;
  }
  // Takes the data folder as an argument, so one test can work on two of them side by side. The
  // folder is put in single quotes for the shell, so its path must not contain one.
  Outcome In(const std::string& folder, const std::string& args, const std::string& input = "") {
    return test::RunQuorvance("--data-dir '" + folder + "' " + args, input, dir);
  }
};

TEST_F(FormulaTextCommands, ExportThenImportGivesTheSameFileAndTheSameValues) {
  for (const test::LearnedFixture& fixture : test::LearnedFixtures()) {
    SCOPED_TRACE(fixture.Name);
    // Both folders start empty for each fixture; otherwise formulas left from the previous one
    // would still be in the files and shift the numbers.
    std::filesystem::remove_all(dir + "/a");
    std::filesystem::remove_all(dir + "/b");
    const std::string a = Sub("a"), b = Sub("b");
    Record(fixture, a);
    ASSERT_EQ(In(a, "formulas --export '" + dir + "/f.qvf'").Status, 0);
    const Outcome imported = In(b, "formulas --import '" + dir + "/f.qvf'");
    ASSERT_EQ(imported.Status, 0) << imported.Err;
    const std::string original = test::ReadWhole(a + "/qrvnfmla.dat");
    // The file is one leading record followed by one per formula, so at least two records means
    // that something was recorded. Without this check two files holding no formulas would compare
    // equal and the loop below would run zero times.
    ASSERT_GT(original.size(), 2u * kFormulaRecordBytes - 1);
    EXPECT_EQ(test::ReadWhole(b + "/qrvnfmla.dat"), original);
    // Each formula replays to the same values at every point of a table.
    const int count = static_cast<int>(original.size() / kFormulaRecordBytes) - 1;
    // Learned formulas are numbered on from the built-in ones: a file of three records has count 2
    // and gives n = 13 and 14.
    for (int n = kBuiltinCount + 1; n <= kBuiltinCount + count; ++n) {
      const std::string table =
          "table " + std::to_string(n) + " --x 1 -2.5 3 --y 2 1E-3 7 --param 3=2 --param 7=1.5";
      const Outcome fromA = In(a, table), fromB = In(b, table);
      EXPECT_EQ(fromA.Status, 0) << fromA.Err;
      EXPECT_EQ(fromB.Out, fromA.Out) << n;
      // The fixed line count keeps two equally empty or cut-off tables from passing as a match.
      EXPECT_EQ(std::count(fromA.Out.begin(), fromA.Out.end(), '\n'), 23) << n;
    }
  }
}

TEST_F(FormulaTextCommands, ShowExportsOneFormulaAndExportTheNamedOnes) {
  ASSERT_EQ(Quorvance("learn Area --name 1=Width m1 x m2 =").Status, 0);
  ASSERT_EQ(Quorvance("learn --rpn Twice m1 enter 2 x").Status, 0);
  const Outcome shown = Quorvance("formulas --show Area");
  EXPECT_EQ(shown.Status, 0);
  // Only parameter 1 gets a param line, although the keys also use m2, which was given no name.
  // The x key typed in learn comes back as *.
  EXPECT_EQ(shown.Out,
            "formula Area\nnotation ALG\nparam 1 from 0 to 0 axis none name Width\nkeys\n  m1\n"
            "  *\n  m2\n  =\nend\n");
  EXPECT_EQ(Quorvance("formulas --show 14").Out,
            "formula Twice\nnotation RPN\nkeys\n  m1\n  enter\n  2\n  *\nend\n");
  // Named formulas are written in the order of the arguments, here 14 before 13, with a blank line
  // between them.
  const Outcome both = Quorvance("formulas --export - 14 Area");
  EXPECT_EQ(both.Out, "# Quorvance 4 formulas; quorvance formulas --import reads them back\n\n" +
                          Quorvance("formulas --show 14").Out + "\n" + shown.Out);
  EXPECT_EQ(Quorvance("formulas --export").Out,  // the file's order when none is named
            "# Quorvance 4 formulas; quorvance formulas --import reads them back\n\n" + shown.Out +
                "\n" + Quorvance("formulas --show 14").Out);

  const std::string before = Read("qrvnfmla.dat");
  const struct {
    std::string Args;
    int Status;
    const char* Err;
  } refused[] = {
      {"formulas --show 2", 2, "formula 2 is built in"},
      {"formulas --show Nothing", 2, "no formula 'Nothing'"},
      {"formulas --show", 2, "--show takes one FORMULA"},
      {"formulas --export --import x", 2, "one of --show, --export and --import"},
      {"formulas --export - --replace", 2, "go with --import"},
      {"formulas --import x --replace --rename", 2, "not both"},
      {"formulas --export /nonexistent/folder/f.qvf", 1, "/nonexistent/folder/f.qvf"},
      {"formulas --export '" + dir + "/qrvnfmla.dat'", 2, "is the formula file itself"},
  };
  // A wrong request ends with status 2, a target that cannot be written with 1. The last case aims
  // the export at the formula file itself, which the comparison after the loop shows untouched.
  for (const auto& r : refused) {
    const Outcome run = Quorvance(r.Args);
    EXPECT_EQ(run.Status, r.Status) << r.Args;
    EXPECT_NE(run.Err.find(r.Err), std::string::npos) << r.Args << "\n" << run.Err;
  }
  EXPECT_EQ(Read("qrvnfmla.dat"), before);
}

TEST_F(FormulaTextCommands, ImportStoresAllOrNothing) {
  ASSERT_EQ(Quorvance("learn Area m1 x m2 =").Status, 0);
  const std::string before = Read("qrvnfmla.dat");
  const std::string good = "formula New\nnotation ALG\nkeys\n  m1\nend\n";
  const struct {
    std::string Text;
    std::string Err;  // the first message
  } refused[] = {
      {good + "\nformula Bad\nnotation ALG\nkeys\n  m1 sine\nend\n",
       "standard input:10: unknown token 'sine'"},
      {good + "formula Area\nnotation ALG\nkeys\nend\n",
       "standard input:6: a formula named 'Area' is in the list already (number 13)"},
      {good + good, "standard input:6: the name 'New' is given twice (first on line 1)"},
      {"formula Cut\nnotation ALG\nkeys\n  m1\n", "standard input:1: the formula has no 'end'"},
      {"formula A\nnotation ALG\nkeys\n" + std::string(kMaxFormulaTextLine + 1, '1') + "\nend\n",
       "standard input:4: the line is longer than 1 MiB"},
  };
  for (const auto& r : refused) {
    const Outcome run = Quorvance("formulas --import -", r.Text);
    EXPECT_EQ(run.Status, 2);
    EXPECT_EQ(run.Out, "");
    // The prefix "quorvance formulas: " is 20 characters, so the comparison covers exactly the
    // prefix and the expected text at the very start of standard error.
    EXPECT_EQ(run.Err.substr(0, r.Err.size() + 20), "quorvance formulas: " + r.Err);
    EXPECT_NE(run.Err.find("nothing stored"), std::string::npos);
    // The valid formula New precedes the faulty one in several cases, so an import that stored as
    // it read would change the file here.
    EXPECT_EQ(Read("qrvnfmla.dat"), before);
  }

  // Larger than any text of formulas: refused before it is read (a sparse file of 100 MB).
  {
    std::ofstream(dir + "/huge.qvf");
    std::filesystem::resize_file(dir + "/huge.qvf", 100'000'000);
    const Outcome run = Quorvance("formulas --import " + Path("huge.qvf"));
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find("longer than 64 MiB"), std::string::npos) << run.Err;
  }
  // Through a pipe the size is not known beforehand: refused once past the bound.
  {
    // 70,000,000 bytes is just over the bound of 67,108,864. Standard error is joined to the
    // output, so the message is looked for in Out.
    const Outcome run =
        test::RunShell("head -c 70000000 /dev/zero | '" + std::string(QRV_BINARY_DIR) +
                       "/quorvance' --data-dir '" + dir + "' formulas --import - 2>&1");
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Out.find("longer than 64 MiB"), std::string::npos) << run.Out;
  }
  EXPECT_EQ(Read("qrvnfmla.dat"), before);
}

TEST_F(FormulaTextCommands, ReplaceAndRename) {
  ASSERT_EQ(Quorvance("learn Area m1 x m2 =").Status, 0);
  ASSERT_EQ(Quorvance("learn Other m1").Status, 0);
  const std::string area = "formula Area\nnotation ALG\nkeys\n  m1\n  +\n  m2\n  =\nend\n";
  Outcome run = Quorvance("formulas --import - --replace", area);
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Out, "13\tArea\n");  // in its place
  // The stored formula multiplied and would give 12; 7 shows that the imported keys are the ones
  // in use.
  EXPECT_EQ(Quorvance("solve Area --param 1=3 --param 2=4").Out, "7\n");
  // The second copy must avoid the name just given to the first as well as those in the file,
  // hence (2) and then (3).
  run = Quorvance("formulas --import - --rename", area + area);
  EXPECT_EQ(run.Out, "15\tArea (2)\n16\tArea (3)\n");
  // A name of 128 characters is cut to make room for its number.
  const std::string longName(128, 'n');
  ASSERT_EQ(Quorvance("learn " + longName + " m1").Status, 0);
  run = Quorvance("formulas --import - --rename",
                  "formula " + longName + "\nnotation ALG\nkeys\nend\n");
  // The suffix " (2)" takes 4 characters, so 124 of the name's 128 are kept and the result is
  // again 128 long.
  EXPECT_EQ(run.Out, "18\t" + std::string(124, 'n') + " (2)\n");
}

TEST_F(FormulaTextCommands, ImportStopsAtTheFormulasTheFileHolds) {
  std::vector<FormulaRecord> many(kMaxUserFormulas - 1);
  for (std::size_t i = 0; i < many.size(); ++i) many[i].Name = "F" + std::to_string(i);
  std::ofstream(dir + "/qrvnfmla.dat", std::ios::binary) << EncodeFormulaFile(many);
  const std::string before = Read("qrvnfmla.dat");
  const Outcome run = Quorvance("formulas --import -",
                                "formula A\nnotation ALG\nkeys\nend\n"
                                "formula B\nnotation ALG\nkeys\nend\n");
  EXPECT_EQ(run.Status, 2);
  EXPECT_NE(run.Err.find("standard input:5: the formula file holds 1000 formulas, and this one "
                         "would be number 1013"),
            std::string::npos)
      << run.Err;
  EXPECT_EQ(Read("qrvnfmla.dat"), before);
}

TEST_F(FormulaTextCommands, ImportsAtOnceKeepEveryFormula) {
  std::ofstream(dir + "/f.qvf") << "formula F\nnotation ALG\nkeys\n  m1\nend\n";
  std::ofstream(dir + "/loop.sh") << "for i in $(seq 25); do\n  '" << QRV_BINARY_DIR
                                  << "/quorvance' --data-dir '" << dir << "' formulas --import '"
                                  << dir << "/f.qvf' --rename >/dev/null || exit 1\ndone\n";
  const std::string loop = "sh '" + dir + "/loop.sh'";
  // Each wait returns the exit status of its own loop, and a loop stops at its first failed
  // import, so a failure in either one reaches the assertion below.
  const std::string both = loop + " & a=$!; " + loop + " & b=$!; wait $a && wait $b";
  ASSERT_EQ(std::system(both.c_str()), 0);
  const Outcome listed = Quorvance("formulas");
  EXPECT_EQ(std::count(listed.Out.begin(), listed.Out.end(), '\n'), 12 + 50);
  // Fifty imports of the same name give F and then F (2) up to F (50). The last number is reached
  // only if each import saw the names stored by the other loop; an overwritten update would also
  // leave the line count short.
  EXPECT_NE(listed.Out.find("\tF (50)\n"), std::string::npos);
}

}  // namespace
}  // namespace qrv
