// The settings kept between runs: the INI file, its folder, two instances changing it, a
// damaged file, and the calculator's part of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "base/kept_settings.h"
#include "calc/calc_settings.h"
#include "calc/calc_test_util.h"
#include "calc/calculator.h"

namespace qrv {
namespace {

class KeptSettingsTest : public ::testing::Test {
 protected:
  KeptSettingsTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qrv-settings-XXXXXX").string();
    folder = mkdtemp(pattern.data());
  }
  ~KeptSettingsTest() override {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::string Path() const { return SettingsPathIn(folder + "/quorvance4"); }
  std::string Read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& bytes) const {
    std::filesystem::create_directories(folder + "/quorvance4");
    std::ofstream(Path(), std::ios::binary) << bytes;
  }
  std::string folder;
};

TEST(SettingsText, ReadsIniAndRefusesWhatIsNone) {
  const auto read = ParseSettings(
      "# kept\r\n[calculator]\r\n base = 16 \r\n\n; note\n[windows]\nchart=10,-20\nempty=\n");
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, (SettingValues{{"calculator/base", "16"},
                                   {"windows/chart", "10,-20"},
                                   {"windows/empty", ""}}));
  EXPECT_EQ(ParseSettings(FormatSettings(*read)), read);
  EXPECT_EQ(ParseSettings(""), SettingValues{});
  for (const std::string& damaged :
       {std::string("base=16\n"), std::string("[calculator\nbase=16\n"), std::string("[]\n"),
        std::string("[calculator]\njust words\n"), std::string("[calculator]\n=16\n"),
        std::string("[calculator]\nbase=\xff\xfe\n"), std::string(4, '\0')}) {
    EXPECT_EQ(ParseSettings(damaged), std::nullopt) << damaged;
  }
  EXPECT_EQ(ParseSettings("[a]\nk=" + std::string(kLargestSettingsFile, 'x')), std::nullopt);
}

// The folder follows XDG_CONFIG_HOME when it is absolute, as the data folder follows
// XDG_DATA_HOME: a relative or empty one is not taken.
TEST(SettingsText, FolderFollowsAnAbsoluteConfigHome) {
  const char* before = std::getenv("XDG_CONFIG_HOME");
  const std::string saved = before ? before : "";
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  struct {
    const char* Value;  // nullptr: unset
    std::string Folder;
  } cases[] = {{"/tmp/cfg", "/tmp/cfg/quorvance4"},
               {"relative/cfg", home + "/.config/quorvance4"},
               {"", home + "/.config/quorvance4"},
               {nullptr, home + "/.config/quorvance4"}};
  for (const auto& c : cases) {
    if (c.Value)
      setenv("XDG_CONFIG_HOME", c.Value, 1);
    else
      unsetenv("XDG_CONFIG_HOME");
    if (home.empty() || home[0] != '/') continue;  // the account's folder then; not checked
    EXPECT_EQ(SettingsFolder(), c.Folder) << (c.Value ? c.Value : "(unset)");
  }
  if (before)
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

// Two instances change the file in turn: each change is made to what the file holds then, so
// neither loses the other's, and of one setting the last change stays.
TEST_F(KeptSettingsTest, TwoInstancesLoseNothingAndTheLastChangeWins) {
  SettingsFile first(Path()), second(Path());
  std::string message;
  EXPECT_EQ(first.Load(message), SettingValues{});  // no file yet: nothing, and nothing said
  EXPECT_EQ(message, "");
  EXPECT_EQ(first.Change({{"calculator/base", "16"}}), "");
  EXPECT_EQ(second.Change({{"calculator/angle", "rad"}}), "");
  EXPECT_EQ(first.Change({{"calculator/angle", "grad"}}), "");
  EXPECT_EQ(second.Load(message), (SettingValues{{"calculator/angle", "grad"},
                                                 {"calculator/base", "16"}}));
  EXPECT_EQ(Read(Path()), "[calculator]\nangle=grad\nbase=16\n");
  // Only the file itself is left: no temporary, no lock taken for ever.
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder + "/quorvance4"))
    files += e.path().filename() != "settings.lock";
  EXPECT_EQ(files, 1u);
}

// A damaged file, or one holding a value the program does not know, is set aside with a
// message; the program goes on with its usual settings and the next change writes anew.
TEST_F(KeptSettingsTest, ADamagedFileIsSetAside) {
  for (const char* damaged : {"garbage without sections\n", "[calculator]\nbase=7\n"}) {
    Write(damaged);
    SettingsFile file(Path());
    std::string message;
    EXPECT_EQ(file.Load(message, &ValidCalcSettings), SettingValues{}) << damaged;
    EXPECT_NE(message.find("set aside as settings.bad"), std::string::npos) << message;
    EXPECT_EQ(Read(Path() + ".bad"), damaged);
    EXPECT_FALSE(std::filesystem::exists(Path()));
    EXPECT_EQ(file.Change({{"calculator/base", "2"}}), "");
    EXPECT_EQ(Read(Path()), "[calculator]\nbase=2\n");
    std::filesystem::remove(Path() + ".bad");
  }
  // One that another instance left damaged since is set aside before it is written.
  Write("[calculator\n");
  EXPECT_EQ(SettingsFile(Path()).Change({{"calculator/dim", "on"}}), "");
  EXPECT_EQ(Read(Path() + ".bad"), "[calculator\n");
  EXPECT_EQ(Read(Path()), "[calculator]\ndim=on\n");
}

// What the calculator keeps comes back as it was left, set through its own controls.
TEST(CalcSettings, ComeBackAsTheyWereLeft) {
  for (const char* keys : {"", "rpn grad currency dim", "base2 rad", "base16 dim alg"}) {
    Calculator before;
    before.Start();
    test::Press(before, keys);
    const SettingValues kept = CalcSettingsOf(before);
    EXPECT_TRUE(ValidCalcSettings(kept));
    Calculator after;
    after.Start();
    ApplyCalcSettings(after, kept);
    EXPECT_EQ(CalcSettingsOf(after), kept) << keys;
    EXPECT_EQ(after.NumberBase, before.NumberBase) << keys;
    EXPECT_EQ(after.ToRad, before.ToRad) << keys;
    EXPECT_EQ(after.Key17Caption, before.Key17Caption) << keys;
  }
  Calculator calc;
  calc.Start();
  ApplyCalcSettings(calc, {{"calculator/money", "on"}, {"calculator/base", "10"}});
  EXPECT_TRUE(calc.CurRound);
  EXPECT_FALSE(ValidCalcSettings({{"calculator/angle", "turns"}}));
  EXPECT_TRUE(ValidCalcSettings({{"calculator/unknown", "kept"}}));
}

}  // namespace
}  // namespace qrv
