// The table file, CSV, and the handlers of the table and chart windows.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "datawin/chart_win.h"
#include "datawin/qrv_table.h"
#include "datawin/range_eval.h"
#include "datawin/table_file.h"
#include "panel_fixture.h"
#include "support/planted_temp.h"
#include "support/recording_canvas.h"

namespace qrv {
namespace {

using test::PanelFixture;
using test::ScriptedHost;
using test::TempFolder;

// Reads in binary mode so that the CR LF pairs reach the comparison unchanged. A file that cannot
// be opened gives an empty string and no failure here, so a caller should first check that the
// text is not empty.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(QRV_FIXTURES) + "/../datawin/fixtures/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Parabolic Function, coefficient 1, Variable 0..12 along x, Exponent 0..22 along y.
void FillParabolic(PanelFixture& f, TableData& table) {
  // The ranges are split into 12 columns and 22 rows, so the step is 1 on both axes and the far
  // ends are not reached: the column headings run from 0 to 11 and the row headings from 0 to 21.
  // The left button marks parameter 1 as x and the right button marks parameter 2 as y. ShowTable
  // needs both marks before it fills anything.
  f.Select(8);
  f.panel.Calc.Bay.SetParam(0, "1");
  f.Range(1, "0", "12", kLeftButton);
  f.Range(2, "0", "22", kRightButton);
  f.Table(table);
}

// Goes row by row with the heading row and column included, the order in which the table file
// stores its cells. In a grid 13 columns wide, index 13 is therefore row 1, column 0.
std::vector<std::string> CellsOf(const TableData& t) {
  std::vector<std::string> out;
  for (int r = 0; r < t.Rows(); ++r)
    for (int c = 0; c < t.Cols(); ++c) out.push_back(t.Cell(r, c));
  return out;
}

// Ties the writer to a stored file byte for byte, then checks that reading reverses writing.
// Comparing with the fixture as well catches a change made to writer and reader alike, which a
// round trip by itself would let through.
TEST(TableFile, FreshTableIsWrittenAsTheFixtureAndReadsBack) {
  const std::string fixture = Fixture("parabolic.qvt");
  ASSERT_FALSE(fixture.empty());
  PanelFixture f;
  TableData filled;
  FillParabolic(f, filled);
  EXPECT_EQ(TableFileBytes(filled), fixture);

  auto content = ParseTableFile(fixture);
  ASSERT_TRUE(content);
  // 13 columns by 23 rows, headings included: 13 x 23 = 299.
  EXPECT_EQ(content->Cells.size(), 299u);
  TableData loaded;
  ApplyTableFile(*content, loaded);
  EXPECT_EQ(CellsOf(loaded), CellsOf(filled));
  // The file holds titles, counts and cells but no widths, so ApplyTableFile has to work them out
  // again from the cell texts.
  EXPECT_EQ(loaded.ColWidths, filled.ColWidths);  // widened as the fill widens them
  EXPECT_EQ(loaded.TableColumns, 12);
  EXPECT_EQ(loaded.TableRows, 22);
  // The captions after a load begin with a space, as they do after the spin buttons; the captions
  // of a fresh fill ("12 Columns") do not.
  EXPECT_EQ(loaded.NoColsCaption, " 12 Columns");
  EXPECT_EQ(loaded.NoRosCaption, " 22 Rows");
  EXPECT_EQ(loaded.TableTitleText, "Parabolic Function");
  EXPECT_EQ(loaded.XAxisTitle, "Variable");
  EXPECT_EQ(loaded.YAxisTitle, "Exponent");
}

// Also fixes the order of the fields: title, x title, y title, column count, row count, then the
// cells. SetSize takes rows first, so SetSize(1, 2) is written as 2 and then 1. The last cell is a
// single quote mark, which becomes four characters: two that enclose it and the mark itself
// doubled.
TEST(TableFile, QuotesAreDoubledAndReadBackAsOne) {
  TableData t;
  t.SetSize(1, 2);
  t.TableTitleText = "Say \"hi\"";
  t.Cell(0, 1) = "\"";
  const std::string bytes = TableFileBytes(t);
  EXPECT_EQ(bytes, "\"Say \"\"hi\"\"\"\r\n\"\"\r\n\"\"\r\n2\r\n1\r\n\"\"\r\n\"\"\"\"\r\n");
  auto back = ParseTableFile(bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Title, "Say \"hi\"");
  EXPECT_EQ(back->Cells, (std::vector<std::string>{"", "\""}));
}

// Header numbers are the general format's texts (a half is ".5"); whatever a cell shows is
// stored as exactly those characters, so a cell showing 0.5 is stored as 0.5.
TEST(TableFile, CellsAreStoredExactlyAsShown) {
  PanelFixture f;
  TableData t;
  f.Select(8);
  // 0 to 6 over 12 columns is a step of .5, so the second value column is headed ".5". The other
  // spelling, "0.5", is put into a cell by hand below, so both forms pass through the same file.
  f.Range(1, "0", "6", kLeftButton);
  f.Range(2, "0", "22", kRightButton);
  f.Table(t);
  ASSERT_EQ(t.Cell(0, 2), ".5");
  t.Cell(1, 0) = "0.5";
  const std::string bytes = TableFileBytes(t);
  EXPECT_NE(bytes.find("\r\n\"0\"\r\n\".5\"\r\n\"1\"\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n\"0.5\"\r\n"), std::string::npos);
  auto back = ParseTableFile(bytes);
  ASSERT_TRUE(back);
  // Index 2 is row 0, column 2. Index 13 is row 1, column 0, since each row takes 13 cells.
  EXPECT_EQ(back->Cells[2], ".5");
  EXPECT_EQ(back->Cells[13], "0.5");
}

// Commas and line ends both separate fields, and a bare LF serves as well as CR LF. Blanks around
// a field are dropped, while a comma inside quotes belongs to the text. The counts 2,2 call for
// the four cells that follow.
TEST(TableFile, AcceptsCommasAndUnquotedFields) {
  auto t = ParseTableFile("Title, \"X, col\" ,Y\n2,2\r\n\"\",0.5\r\n b , c\r\n");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Title, "Title");
  EXPECT_EQ(t->XTitle, "X, col");
  EXPECT_EQ(t->YTitle, "Y");
  EXPECT_EQ(t->Cells, (std::vector<std::string>{"", "0.5", "b", "c"}));
}

// In memory the texts are UTF-8, where the degree sign takes two bytes; on disk it is the single
// byte B0. The nine bytes compared are the opening quote, "Zone ", B0, the closing quote and the
// CR.
TEST(TableFile, TextsAreWindows1252OnDisk) {
  TableData t;
  t.SetSize(1, 1);
  t.TableTitleText = "Zone \xC2\xB0";  // a degree sign
  const std::string bytes = TableFileBytes(t);
  EXPECT_EQ(bytes.substr(0, 9), "\"Zone \xB0\"\r");
  EXPECT_EQ(ParseTableFile(bytes)->Title, "Zone \xC2\xB0");
}

TEST(TableFile, RefusesWhatIsNotATableFile) {
  // In the cases with two counts, the first is columns and the second rows. 1000 and 1001 would
  // make 1,001,000 cells, just over the million read below, and 99999999999 does not fit in a
  // 32-bit int.
  const char* bad[] = {
      "",
      "\"t\"\r\n\"x\"\r\n\"y\"\r\n",                              // no counts
      "\"t\"\r\n\"x\"\r\n\"y\"\r\n2\r\n2\r\n\"a\"\r\n\"b\"\r\n",  // two cells of four
      "\"t\"\r\n\"x\"\r\n\"y\"\r\ntwo\r\n2\r\n",
      "\"t\"\r\n\"x\"\r\n\"y\"\r\n2.5\r\n2\r\n",
      "\"t\"\r\n\"x\"\r\n\"y\"\r\n0\r\n2\r\n",
      "\"t\"\r\n\"x\"\r\n\"y\"\r\n-3\r\n2\r\n",
      "\"t\"\r\n\"x\"\r\n\"y\"\r\n1001\r\n1\r\n",
      "\"t\"\r\n\"x\"\r\n\"y\"\r\n1\r\n10001\r\n",
      "\"t\"\r\n\"x\"\r\n\"y\"\r\n1000\r\n1001\r\n",
      "\"t\"\r\n\"x\"\r\n\"y\"\r\n99999999999\r\n1\r\n",
  };
  for (const char* text : bad) EXPECT_FALSE(ParseTableFile(text)) << text;
  // The largest table the bounds allow is still read.
  std::string big = "\"t\"\r\n\"x\"\r\n\"y\"\r\n1000\r\n1000\r\n";
  // Each pass adds one empty quoted cell. All 1000 x 1000 have to be present, because a file with
  // fewer cells than its counts promise is refused.
  for (int i = 0; i < 1000000; ++i) big += "\"\"\r\n";
  EXPECT_TRUE(ParseTableFile(big));
}

// The CSV text carries the grid with its headings but no titles or counts. A cell is quoted when
// it holds a comma or a quote mark, and numbers stay bare. The empty corner cell is why the text
// starts with a comma. IsCsvName ignores the case of the extension.
TEST(TableFile, CsvHoldsTheGridAsShown) {
  TableData t;
  t.SetSize(2, 3);
  t.Cell(0, 1) = "0";
  t.Cell(0, 2) = "a,b";
  t.Cell(1, 0) = "1";
  t.Cell(1, 1) = "say \"x\"";
  t.Cell(1, 2) = "2.5";
  EXPECT_EQ(TableCsvText(t), ",0,\"a,b\"\r\n1,\"say \"\"x\"\"\",2.5\r\n");
  EXPECT_TRUE(IsCsvName("/tmp/T.CSV"));
  EXPECT_FALSE(IsCsvName("/tmp/t.qvt"));
}

// ---- The table window ----

struct TableWindow {
  TableData table;
  Calculator calc;
  ScriptedHost host;
  // Has to stay the last member: members are initialized in the order they are declared, and this
  // one is built from the three above. It works on that same table, so a test can change `table`
  // directly and then call a handler.
  QrvTable win{table, calc, host};
};

TEST(QrvTable, SaveAndLoadThroughTheirDialogs) {
  TempFolder folder;
  PanelFixture f;
  TableWindow w;
  FillParabolic(f, w.table);
  // Files holds the names the scripted host gives back from its file dialogs. When it is left
  // empty, the dialog counts as cancelled.
  w.host.Files = {folder.File("t.qvt")};
  w.win.TableSaveClick();
  ASSERT_EQ(w.host.FileDialogs.size(), 1u);
  const FileDialogSettings& save = w.host.FileDialogs[0];
  EXPECT_EQ(save.Title, "Save Table");
  EXPECT_EQ(save.DefaultExt, "qvt");
  EXPECT_EQ(save.FilterIndex, 1);
  EXPECT_EQ(save.Filter,
            "Quorvance Tables (*.qvt)|*.qvt|All Files (*.*)|*.*|"
            "Comma-Separated Values (*.csv)|*.csv");
  EXPECT_EQ(folder.Read("t.qvt"), Fixture("parabolic.qvt"));

  TableWindow other;
  other.host.Files = {folder.File("t.qvt")};
  other.win.TableLoadClick();
  ASSERT_EQ(other.host.FileDialogs.size(), 1u);
  EXPECT_EQ(other.host.FileDialogs[0].Title, "Load Table");
  EXPECT_EQ(other.host.FileDialogs[0].Filter, "Quorvance Tables (*.qvt)|*.qvt|All Files (*.*)|*.*");
  EXPECT_EQ(CellsOf(other.table), CellsOf(w.table));
  EXPECT_EQ(other.table.NoColsCaption, " 12 Columns");
  EXPECT_TRUE(other.host.Conversations.empty());

  // The extension of the chosen name selects the format: the same handler that wrote a table file
  // above now writes CSV.
  w.host.Files = {folder.File("t.csv")};
  w.win.TableSaveClick();
  // The first line is the empty corner and the headings 0 to 11, 26 characters, or 28 with its CR
  // LF; "0," then starts the next row, which makes 30.
  EXPECT_EQ(folder.Read("t.csv").substr(0, 30), ",0,1,2,3,4,5,6,7,8,9,10,11\r\n0,");

  // The comma-separated copy is not read back as a table file (its numbers would become the
  // titles and counts): the table stays, and the message says why.
  const std::vector<std::string> loaded = CellsOf(other.table);
  other.host.Files = {folder.File("t.csv")};
  other.win.TableLoadClick();
  EXPECT_EQ(CellsOf(other.table), loaded);
  ASSERT_EQ(other.host.Conversations.size(), 1u);
  EXPECT_EQ(other.host.Conversations[0].Message,
            "The file t.csv holds comma-separated values: only a table file (.qvt) can be "
            "loaded.");
}

TEST(QrvTable, LoadPrintsTheTitlesAsTheFillDoes) {
  TempFolder folder;
  folder.Write("t.qvt", Fixture("parabolic.qvt"));
  TableWindow w;
  test::RecordingCanvas title(5532, 492), xName(5292, 300), yName(252, 4212);
  // The canvases have to be attached before LoadFile, because the titles are printed during the
  // load.
  w.table.TableTitle = &title;
  w.table.XAxisName = &xName;
  w.table.YAxisName = &yName;
  ASSERT_TRUE(w.win.LoadFile(folder.File("t.qvt")));
  ASSERT_EQ(title.Of(test::Drawn::Text).size(), 1u);
  EXPECT_EQ(title.Of(test::Drawn::Text)[0].Printed, "Parabolic Function");
  EXPECT_EQ(xName.Of(test::Drawn::Text)[0].Printed, "Variable");
  // The row title stands upright with one text per letter, and "Exponent" has eight.
  EXPECT_EQ(yName.Of(test::Drawn::Text).size(), 8u);
}

// The file promises 2 x 2 cells and holds one. Contents and size of the grid must both survive, so
// a file has to be parsed completely before the table is touched.
TEST(QrvTable, ABadFileChangesNothingAndIsNamed) {
  TempFolder folder;
  folder.Write("bad.qvt", "\"t\"\r\n\"x\"\r\n\"y\"\r\n2\r\n2\r\n\"a\"\r\n");
  TableWindow w;
  w.table.Cell(1, 1) = "kept";
  const std::vector<std::string> before = CellsOf(w.table);
  w.host.Files = {folder.File("bad.qvt")};
  w.win.TableLoadClick();
  EXPECT_EQ(CellsOf(w.table), before);
  EXPECT_EQ(w.table.Cols(), kGridColsAtStart);
  ASSERT_EQ(w.host.Conversations.size(), 1u);
  EXPECT_EQ(w.host.Conversations[0].Message, "The file bad.qvt is not a table file.");
  EXPECT_EQ(w.host.Conversations[0].Caption, "Quorvance 4 Message");

  w.host.Files = {folder.Path + "/missing/t.qvt"};
  w.win.TableSaveClick();
  ASSERT_EQ(w.host.Conversations.size(), 2u);
  // A match at position 0 means the message starts with this text; the reason after it is left
  // open.
  EXPECT_EQ(w.host.Conversations[1].Message.rfind("The table cannot be saved as t.qvt", 0), 0u);
}

// A file longer than any table file (a million cells of a number each) is refused without
// being read whole: here one cell whose text alone is longer than that.
TEST(QrvTable, AFileLongerThanAnyTableIsRefused) {
  TempFolder folder;
  const std::string head = "\"t\"\r\n\"x\"\r\n\"y\"\r\n1\r\n1\r\n\"";
  // The filler brings the text to exactly kMostTableFileBytes, and the closing quote with CR LF
  // takes it three bytes past. Apart from its length it is a well-formed table of one cell, so the
  // length alone is what gets it refused.
  std::string bytes = head + std::string(kMostTableFileBytes - head.size(), '7') + "\"\r\n";
  folder.Write("long.qvt", bytes);
  bytes.clear();
  TableWindow w;
  const std::vector<std::string> before = CellsOf(w.table);
  EXPECT_FALSE(w.win.LoadFile(folder.File("long.qvt")));
  EXPECT_EQ(CellsOf(w.table), before);
  ASSERT_EQ(w.host.Conversations.size(), 1u);
  EXPECT_EQ(w.host.Conversations[0].Message, "The file long.qvt is not a table file.");
}

// A FIFO named as a table file would be waited on for ever.
TEST(QrvTable, AFileThatIsNotARegularFileIsRefused) {
  TempFolder folder;
  // No writer ever opens the other end, so a plain blocking open would hang this test instead of
  // failing it. The kind of file has to be found out without such an open.
  ASSERT_EQ(mkfifo(folder.File("pipe.qvt").c_str(), 0600), 0);
  TableWindow w;
  const std::vector<std::string> before = CellsOf(w.table);
  EXPECT_FALSE(w.win.LoadFile(folder.File("pipe.qvt")));
  EXPECT_EQ(CellsOf(w.table), before);
  ASSERT_EQ(w.host.Conversations.size(), 1u);
  EXPECT_EQ(w.host.Conversations[0].Message,
            "The file pipe.qvt is not a regular file: only a table file can be loaded.");
}

// Files stays empty, so both dialogs are cancelled. An unchanged Version shows that the table was
// not touched, and a cancelled dialog is no error, so no message appears.
TEST(QrvTable, CancelledDialogsChangeNothing) {
  TableWindow w;
  const int version = w.table.Version;
  w.win.TableLoadClick();
  w.win.TableSaveClick();
  EXPECT_EQ(w.table.Version, version);
  EXPECT_TRUE(w.host.Conversations.empty());
}

TEST(QrvTable, SpinButtonsGrowAndShrinkTheGridDownToOneCell) {
  TableWindow w;
  // SetSize counts the heading row and column, while TableColumns and TableRows count values only,
  // hence 3 and 2. The two have to be kept in step by hand here.
  w.table.SetSize(3, 3);
  w.table.TableColumns = 2;
  w.table.TableRows = 2;
  w.table.Cell(1, 1) = "a";
  w.win.ColumnSpinUp();
  EXPECT_EQ(w.table.Cols(), 4);
  EXPECT_EQ(w.table.NoColsCaption, " 3 Columns");
  EXPECT_EQ(w.table.Cell(1, 3), "");
  EXPECT_EQ(w.table.Cell(1, 1), "a");
  w.win.RowSpinUp();
  EXPECT_EQ(w.table.Rows(), 4);
  EXPECT_EQ(w.table.NoRosCaption, " 3 Rows");
  // The grid has 4 columns, so three presses reach the heading column and the other two must do
  // nothing. The rows below go the same way.
  for (int i = 0; i < 5; ++i) w.win.ColumnSpinDown();
  EXPECT_EQ(w.table.Cols(), 1);
  EXPECT_EQ(w.table.TableColumns, 0);
  EXPECT_EQ(w.table.NoColsCaption, " 0 Columns");
  for (int i = 0; i < 5; ++i) w.win.RowSpinDown();
  EXPECT_EQ(w.table.Rows(), 1);
  EXPECT_EQ(w.table.TableRows, 0);
  w.win.RowSpinUp();
  w.win.ColumnSpinUp();
  EXPECT_EQ(w.table.Cell(1, 1), "");  // a removed cell does not come back
}

TEST(QrvTable, CopyGivesTheSelectedBlockAsARectangle) {
  TableWindow w;
  const char* cells[3][2] = {{"a", "b"}, {"c", "d"}, {"e", "f,\"g\""}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) w.table.Cell(r + 1, c + 1) = cells[r][c];
  w.table.Cell(5, 5) = "7";
  // The ends of the selection may come in either order: 3 to 1 and 2 to 1 have to give rows 1 to 3
  // and columns 1 to 2, copied from the top left.
  w.table.SelStartRow = 3;  // selected from the bottom right up
  w.table.SelEndRow = 1;
  w.table.SelStartCol = 2;
  w.table.SelEndCol = 1;
  w.table.Row = 5;  // the current cell lies outside the block and is not copied
  w.table.Col = 5;
  // BlockText separates rows with a bare CR, while the clipboard text gets CR LF. Neither has a
  // separator after the last row, and quote marks stay as they are; the CSV form ends its last row
  // with CR LF too.
  EXPECT_EQ(w.win.BlockText(), "a\tb\rc\td\re\tf,\"g\"");
  w.win.CutterClick();
  EXPECT_EQ(w.host.Clipboard, "a\tb\r\nc\td\r\ne\tf,\"g\"");
  // Beside the text, the same block as CSV, quoted where a cell needs it.
  EXPECT_EQ(w.host.ClipboardCsv, "a,b\r\nc,d\r\ne,\"f,\"\"g\"\"\"\r\n");
}

TEST(QrvTable, PrintAndPanel) {
  TableWindow w;
  // Set beforehand so that the check below has something to see cleared: once both handlers have
  // run, no prepared replay may be left on the calculator.
  w.calc.MarkReplayPrepared();
  w.win.PrntClick();
  w.win.FlipPanelClick();
  EXPECT_FALSE(w.calc.ReplayPrepared);
  EXPECT_EQ(w.host.PrintedWindows, std::vector<WindowId>{WindowId::Table});
  EXPECT_EQ(w.host.Shown, std::vector<WindowId>{WindowId::Panel});
}

// ---- The chart window ----

// A 24-bit Windows bitmap of `width` x `height` black pixels, its rows padded to four bytes.
std::string Bitmap(std::uint32_t width, std::uint32_t height) {
  // Three bytes a pixel, rounded up to a multiple of four: a width of 1 gives 4 bytes, a width of
  // 10 gives 32. The pixels start at byte 54, after the 14-byte file header and the 40-byte
  // information header.
  const std::uint32_t row = (width * 3 + 3) / 4 * 4, pixels = row * height;
  std::string bytes(54 + pixels, '\0');
  // Stores a 32-bit number with its lowest byte first, as the format requires: 58 becomes 3A 00 00
  // 00. The fields at 26 and 28 are 16 bits wide, so one byte is set directly for each, and
  // whatever is not set stays 0.
  auto put = [&bytes](int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[static_cast<std::size_t>(at + i)] = char(v >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put(2, 54 + pixels);
  put(10, 54);
  put(14, 40);
  put(18, width);
  put(22, height);
  bytes[26] = 1;
  bytes[28] = 24;
  put(34, pixels);
  return bytes;
}

TEST(ChartWin, LoadsOnlyABitmapAndSaysWhyNot) {
  TempFolder folder;
  folder.Write("pic.bmp", Bitmap(1, 1));
  folder.Write("pic.png", "\x89PNG....");
  test::RecordingCanvas area;
  ScriptedHost host;
  ChartWin win(area, host);
  host.Files = {folder.File("pic.png")};
  win.ChartLoadClick();
  EXPECT_EQ(area.LoadedFrom.size(), 0u);
  ASSERT_EQ(host.Conversations.size(), 1u);
  EXPECT_EQ(host.Conversations[0].Message, "The file pic.png cannot be read as a bitmap.");
  host.Files = {folder.File("pic.bmp")};
  win.ChartLoadClick();
  EXPECT_EQ(area.LoadedFrom.size(), 1u);
  // Still the one message from the PNG: a bitmap that loads whole says nothing.
  EXPECT_EQ(host.Conversations.size(), 1u);
  ASSERT_EQ(host.FileDialogs.size(), 2u);
  EXPECT_EQ(host.FileDialogs[0].Title, "Load Bitmap");
  EXPECT_EQ(host.FileDialogs[0].DefaultExt, "bmp");
  EXPECT_EQ(host.FileDialogs[0].Filter, "Bitmap Files (*.bmp)|*.bmp|All Files (*.*)|*.*");
}

// A bitmap cut short is said to be; one without a row of its pixels leaves the chart as it was.
TEST(ChartWin, ABitmapCutShortIsSaidAndOneWithoutPixelsNotLoaded) {
  TempFolder folder;
  // 54 + 4 x 32 = 182 bytes. The cases below cut it after two full rows, one byte short of the
  // first row, right after the headers, and inside the headers.
  const std::string whole = Bitmap(10, 4);  // rows of 32 bytes
  struct {
    std::size_t Length;
    bool Loaded;
    const char* Said;
  } cases[] = {
      {whole.size(), true, nullptr},
      {54 + 2 * 32, true, "is cut short: only the part of its picture that is there is shown."},
      {54 + 31, false, "is cut short: it holds no picture to load."},
      {54, false, "is cut short: it holds no picture to load."},
      {30, false, "is cut short: it holds no picture to load."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Length);
    folder.Write("cut.bmp", whole.substr(0, c.Length));
    test::RecordingCanvas area;
    ScriptedHost host;
    ChartWin win(area, host);
    // The result tells whether a picture was loaded, not whether the file was whole: with two of
    // its four rows LoadFile returns true and still gives a message.
    EXPECT_EQ(win.LoadFile(folder.File("cut.bmp")), c.Loaded);
    EXPECT_EQ(area.LoadedFrom.size(), c.Loaded ? 1u : 0u);
    if (!c.Said) {
      EXPECT_TRUE(host.Conversations.empty());
      continue;
    }
    ASSERT_EQ(host.Conversations.size(), 1u);
    EXPECT_EQ(host.Conversations[0].Message, std::string("The file cut.bmp ") + c.Said);
  }
}

TEST(ChartWin, SavesThePictureOrSaysWhyNot) {
  TempFolder folder;
  test::RecordingCanvas area;
  ScriptedHost host;
  ChartWin win(area, host);
  win.ChartSaveClick();  // cancelled
  EXPECT_TRUE(host.Conversations.empty());
  host.Files = {folder.File("chart.bmp")};
  win.ChartSaveClick();
  EXPECT_EQ(folder.Read("chart.bmp").substr(0, 2), "BM");
  EXPECT_EQ(host.FileDialogs.back().Title, "Save Bitmap");
  // A failed save says why and leaves the saved file whole.
  host.Files = {folder.Path + "/missing/chart.bmp"};
  win.ChartSaveClick();
  ASSERT_EQ(host.Conversations.size(), 1u);
  EXPECT_EQ(host.Conversations[0].Message,
            "The picture cannot be saved as chart.bmp:\r\nNo such file or directory");
  // The earlier successful save left this file. With EncodeFails set, saving under the same name
  // must leave its bytes alone, so the encoding has to succeed before the old file is replaced.
  const std::string before = folder.Read("chart.bmp");
  area.EncodeFails = true;
  host.Files = {folder.File("chart.bmp")};
  win.ChartSaveClick();
  ASSERT_EQ(host.Conversations.size(), 2u);
  EXPECT_EQ(host.Conversations[1].Message.rfind("The picture cannot be saved as chart.bmp:", 0),
            0u);
  EXPECT_EQ(folder.Read("chart.bmp"), before);
}

// The picture is encoded in memory and written beside its file: nothing in the shared temporary
// folder is created, followed or removed, and a missing one does not matter.
TEST(ChartWin, SaveStaysOutOfTheTemporaryFolder) {
  TempFolder folder;
  test::RecordingCanvas area;
  ScriptedHost host;
  ChartWin win(area, host);
  {
    // Changed() has to be read while `tmp` still exists, hence the check inside the block.
    test::PlantedTempDir tmp({"qrv-chart-"});
    EXPECT_TRUE(win.SaveFile(folder.File("chart.bmp")));
    EXPECT_EQ(tmp.Changed(), "");
  }
  {
    test::PlantedTempDir tmp({});
    // The temporary folder is gone before the save, so a save that needed it would fail here. The
    // destination is a separate folder made at the start of the test.
    std::filesystem::remove_all(tmp.Path);
    EXPECT_TRUE(win.SaveFile(folder.File("second.bmp")));
  }
  EXPECT_EQ(folder.Read("chart.bmp").substr(0, 2), "BM");
  EXPECT_EQ(folder.Read("second.bmp").substr(0, 2), "BM");
  EXPECT_TRUE(host.Conversations.empty());
}

// All three buttons go straight to the host: the copy hands over a picture, where the table window
// hands over text and CSV, and printing names the chart as its window.
TEST(ChartWin, CopyPrintAndPanel) {
  test::RecordingCanvas area;
  ScriptedHost host;
  ChartWin win(area, host);
  win.CutterClick();
  win.PrntClick();
  win.FlipPanelClick();
  EXPECT_EQ(host.Pictures, 1);
  EXPECT_EQ(host.PrintedWindows, std::vector<WindowId>{WindowId::Chart});
  EXPECT_EQ(host.Shown, std::vector<WindowId>{WindowId::Panel});
}

}  // namespace
}  // namespace qrv
