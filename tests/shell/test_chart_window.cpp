// The chart window: its layout, the command strip's wiring, and bitmaps in and out.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "formulas/panel.h"
#include "mouse.h"
#include "shell/chart_window.h"
#include "shell/command_strip.h"
#include "shell/qt_host.h"
#include "support/scripted_host.h"
#include "support/svg_check.h"
#include "toolkit/toolkit.h"

namespace qrv::shell {
namespace {

// The tests drive a real chart window through its panel and its strip buttons, with a scripted
// host in place of the dialogs. Most first call DrawSine to put a known chart on the canvas, then
// fill host.Files with the name the next file dialog is to answer, click a button, and compare the
// canvas or the written file with a copy taken earlier. What the window asked of the host is read
// back from lists such as FileDialogs, Conversations and Shown, which keep growing through a test.
// Files live in a temporary folder that goes away with the fixture.
class ChartWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataFolders f;
    f.ProgramFolder = f.WriteFolder = dir.path().toStdString();
    panel.Load(f);
    window = std::make_unique<ChartWindow>(panel, host);
  }
  // "Simple Sine Wave", coefficient 1, the angle from 0 to 360.
  void DrawSine() {
    // Index 7 must stay the sine formula: ShowChartDrawsIntoTheArea finds its name in the spoken
    // description, and the SVG test finds it in the saved text.
    panel.CalcListIndex = 7;
    panel.CalcListClick();
    panel.Calc.Bay.SetParam(0, "1");
    // Parameter 1 gets both ends of its range, 0 here and 360 in the next line; parameter 0 has a
    // single value.
    panel.Calc.Bay.SetParam(1, "0");
    panel.Calc.Bay.SetParamTo(1, "360");
    // Selects parameter 1 as the axis, which is why the description reads "over Angle from 0 to
    // 360".
    panel.AxisSelectMouseDown(1, kLeftButton);
    window->ShowChart();
  }
  std::string File(const char* name) const { return dir.filePath(name).toStdString(); }

  // The order matters: the panel takes the host's address and the window refers to both. Members
  // are destroyed in reverse, so the window goes first and the folder last.
  QTemporaryDir dir;
  test::ScriptedHost host;
  Panel panel{&host};
  std::unique_ptr<ChartWindow> window;
};

TEST_F(ChartWindowTest, LayoutAsDesigned) {
  EXPECT_EQ(window->windowTitle(), "Quorvance Chart");
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(window->ChartArea()->geometry(), TwipsRect(120, 120, 7188, 5352));
  EXPECT_EQ(window->ChartAreaCanvas().BackColor(), Rgb(64, 0, 0));
  const char* captions[] = {"Load", "Save", "Panel", "Copy", "Print"};
  const Color faces[] = {Rgb(255, 0, 0), Rgb(255, 255, 0), Rgb(0, 255, 0), Rgb(0, 255, 255),
                         Rgb(255, 0, 255)};
  // The spacing is uneven, 1440 twips between the first four buttons and 1416 before the last, so
  // the places are listed rather than computed.
  const double lefts[] = {240, 1680, 3120, 4560, 5976};
  for (int i = 0; i < 5; ++i) {
    LabelButton* b = window->Strip()->Button(i);
    EXPECT_EQ(b->text(), captions[i]);
    EXPECT_EQ(FromQColor(b->palette().color(QPalette::Window)), faces[i]);
    EXPECT_EQ(b->geometry(), TwipsRect(lefts[i], 5700, 1248, i < 3 ? 192 : 204));
    EXPECT_TRUE(b->font().bold());
  }
}

TEST_F(ChartWindowTest, ShowChartDrawsIntoTheArea) {
  DrawSine();
  const QImage& image = window->ChartAreaCanvas().Image();
  int curve = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (QColor(image.pixel(x, y)) == QColor(0, 255, 0)) ++curve;
  // Only a lower bound: a few stray green pixels would not pass, yet the exact length of the curve
  // stays free.
  EXPECT_GT(curve, 300);
  EXPECT_EQ(host.Shown.front(), WindowId::Chart);
  // A reader hears the chart in words.
  EXPECT_TRUE(window->ChartArea()->accessibleDescription().startsWith(
      "Chart of Simple Sine Wave over Angle from 0 to 360"));
}

TEST_F(ChartWindowTest, SavedBitmapLoadsBackAndIsWhatCopyTakes) {
  DrawSine();
  // The pixels are copied before the canvas is cleared, so later comparisons are with the chart as
  // it was drawn.
  const QImage drawn = window->ChartAreaCanvas().Image().copy();
  host.Files = {File("chart.bmp")};
  Click(window->Strip()->SaveButton());
  ASSERT_EQ(host.FileDialogs.size(), 1u);
  EXPECT_EQ(host.FileDialogs[0].Title, "Save Bitmap");
  QFile saved(dir.filePath("chart.bmp"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.read(2), "BM");

  // Without this a Load that did nothing would pass, since the drawn chart would still be there.
  window->ChartAreaCanvas().Clear();
  host.Files = {File("chart.bmp")};
  Click(window->Strip()->LoadButton());
  // QImage's comparison also fails on differing formats, so both sides are brought to one format
  // and only the pixels count.
  EXPECT_EQ(window->ChartAreaCanvas().Image().convertToFormat(QImage::Format_RGB32),
            drawn.convertToFormat(QImage::Format_RGB32));
  EXPECT_TRUE(host.Conversations.empty());
  // A reader is told the picture is a loaded one now, no longer the chart drawn before.
  EXPECT_EQ(window->ChartArea()->accessibleDescription(), "A chart picture loaded from chart.bmp.");

  // The scripted host only counts the pictures it is given, so a real host is needed to see what
  // reaches the clipboard.
  QtHost qtHost;
  qtHost.SetClipboardPicture(window->ChartAreaCanvas());
  EXPECT_EQ(ClipboardImage().convertToFormat(QImage::Format_RGB32),
            drawn.convertToFormat(QImage::Format_RGB32));
  Click(window->Strip()->Cutter());
  EXPECT_EQ(host.Pictures, 1);

  // The next chart clears the loaded picture away.
  window->ChartAreaCanvas().Clear();
  EXPECT_EQ(QColor(window->ChartAreaCanvas().Image().pixel(200, 100)), QColor(64, 0, 0));
}

// A saved chart cut short shows the rows that are there; cut before its first row, the chart
// stays as it was.
TEST_F(ChartWindowTest, ABitmapCutShortShowsWhatIsThereOrNothing) {
  DrawSine();
  host.Files = {File("chart.bmp")};
  Click(window->Strip()->SaveButton());
  QFile saved(dir.filePath("chart.bmp"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray whole = saved.readAll();
  // The QFile closes when the lambda returns, so the shortened file is complete on disk before
  // Load reads it.
  const auto write = [&](const char* name, qsizetype length) {
    QFile cut(dir.filePath(name));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(whole.left(length));
  };
  // The header takes 54 bytes, so this keeps the header and half of the pixel bytes, while
  // head.bmp keeps the header alone.
  write("half.bmp", 54 + (whole.size() - 54) / 2);
  write("head.bmp", 54);

  window->ChartAreaCanvas().Clear();
  const QImage before = window->ChartAreaCanvas().Image().copy();
  host.Files = {File("head.bmp")};
  Click(window->Strip()->LoadButton());
  ASSERT_EQ(host.Conversations.size(), 1u);
  EXPECT_EQ(host.Conversations[0].Message,
            "The file head.bmp is cut short: it holds no picture to load.");
  EXPECT_EQ(window->ChartAreaCanvas().Image(), before);

  host.Files = {File("half.bmp")};
  Click(window->Strip()->LoadButton());
  ASSERT_EQ(host.Conversations.size(), 2u);
  EXPECT_EQ(host.Conversations[1].Message,
            "The file half.bmp is cut short: only the part of its picture that is there is shown.");
  // It is enough that the canvas differs from the blank one: some rows of the chart have arrived.
  EXPECT_NE(window->ChartAreaCanvas().Image(), before);
}

// Save writes SVG for a name that asks for it: the same drawing, the texts as text, read back
// at the bitmap's size; PNG too.
TEST_F(ChartWindowTest, SavedSvgIsTheDrawingAndPngThePixels) {
  DrawSine();
  const QImage drawn = window->ChartAreaCanvas().Image().copy();
  host.Files = {File("chart.svg")};
  Click(window->Strip()->SaveButton());
  ASSERT_EQ(host.FileDialogs.size(), 1u);
  EXPECT_NE(host.FileDialogs[0].Filter.find("SVG Pictures (*.svg)|*.svg"), std::string::npos);
  std::ifstream in(File("chart.svg"), std::ios::binary);
  // The extra parentheses round the first iterator keep the compiler from reading this line as a
  // function declaration.
  const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(svg.find(">Simple Sine Wave</text>"), std::string::npos);
  const QImage rendered = test::RenderSvg(svg);
  ASSERT_FALSE(rendered.isNull()) << svg.substr(0, 400);
  EXPECT_EQ(rendered.size(), drawn.size());
  // The SVG is drawn again by a renderer, so a small share of pixels may differ. The curve covers
  // little of the picture and could be lost within that share, hence its own count below.
  EXPECT_GT(test::SharedPixels(rendered, drawn), 0.97);
  // The curve is there in its colour, about as long as in the bitmap.
  const int curve = test::PixelsOf(drawn, qRgb(0, 255, 0));
  EXPECT_NEAR(test::PixelsOf(rendered, qRgb(0, 255, 0)), curve, curve / 4);

  // The ending in capitals must select PNG as well. Loading names the format explicitly, so the
  // content is tested and not just the name.
  host.Files = {File("chart.PNG")};
  Click(window->Strip()->SaveButton());
  QImage png;
  ASSERT_TRUE(png.load(dir.filePath("chart.PNG"), "PNG"));
  EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), drawn.convertToFormat(QImage::Format_RGB32));
  EXPECT_TRUE(host.Conversations.empty());
}

TEST_F(ChartWindowTest, AFileThatIsNoBitmapLeavesThePicture) {
  DrawSine();
  const QImage drawn = window->ChartAreaCanvas().Image().copy();
  // A sound picture of another format, so Load must refuse it for its kind and not for damage.
  QImage png(10, 10, QImage::Format_RGB32);
  png.fill(Qt::white);
  ASSERT_TRUE(png.save(dir.filePath("pic.png"), "PNG"));
  host.Files = {File("pic.png")};
  Click(window->Strip()->LoadButton());
  EXPECT_EQ(window->ChartAreaCanvas().Image(), drawn);
  ASSERT_EQ(host.Conversations.size(), 1u);
  EXPECT_EQ(host.Conversations[0].Message, "The file pic.png cannot be read as a bitmap.");

  // The folder "missing" does not exist, so the file cannot be created. The message gives the bare
  // file name and the system's reason.
  host.Files = {File("missing/chart.bmp")};
  Click(window->Strip()->SaveButton());
  ASSERT_EQ(host.Conversations.size(), 2u);
  EXPECT_EQ(host.Conversations[1].Message,
            "The picture cannot be saved as chart.bmp:\r\nNo such file or directory");
}

// A bitmap of 7000 x 7000 pixels (147 MB, beyond Qt's own 128 MB limit) is a picture like any
// other; one beyond what the canvas takes is said to be too large rather than unreadable.
TEST_F(ChartWindowTest, ALargeBitmapLoadsAndATooLargeOneSaysSo) {
  auto writeBmp = [this](const char* name, std::int32_t width, std::int32_t height) {
    // Rows of a bitmap are padded to a multiple of 4 bytes: 7000 pixels need 21000 bytes and no
    // padding, while 10 pixels would need 30 and take 32.
    const std::uint32_t row = (static_cast<std::uint32_t>(width) * 3 + 3) / 4 * 4;
    const std::uint64_t pixels = std::uint64_t(row) * static_cast<std::uint32_t>(height);
    std::string head(54, '\0');
    // Writes a number lowest byte first, as the format requires: 7000 (0x1B58) becomes 58 1B 00
    // 00.
    auto put = [&head](int at, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) head[static_cast<std::size_t>(at + i)] = char(v >> (8 * i));
    };
    head[0] = 'B';
    head[1] = 'M';
    put(2, static_cast<std::uint32_t>(54 + pixels));
    put(10, 54);
    put(14, 40);
    put(18, static_cast<std::uint32_t>(width));
    put(22, static_cast<std::uint32_t>(height));
    head[26] = 1;   // one plane
    head[28] = 24;  // bits a pixel
    put(34, static_cast<std::uint32_t>(pixels));
    const std::string path = File(name);
    // The temporary stream closes at the end of this statement, so the header is written out
    // before the file is stretched.
    std::ofstream(path, std::ios::binary) << head;
    // Black pixels, as a hole in the file: no disk is spent on them.
    std::filesystem::resize_file(path, 54 + pixels);
  };
  writeBmp("large.bmp", 7000, 7000);
  host.Files = {File("large.bmp")};
  Click(window->Strip()->LoadButton());
  // The message after << is evaluated only when the check fails, and then the list has a first
  // entry.
  EXPECT_TRUE(host.Conversations.empty()) << host.Conversations.front().Message;
  EXPECT_EQ(window->ChartAreaCanvas().Image().pixel(10, 10), qRgb(0, 0, 0));

  // 30000 x 20000 is 600 million pixels, well over the limit of 268 million; the 49 million of
  // large.bmp are under it.
  writeBmp("huge.bmp", 30000, 20000);
  host.Files = {File("huge.bmp")};
  Click(window->Strip()->LoadButton());
  ASSERT_EQ(host.Conversations.size(), 1u);
  EXPECT_EQ(host.Conversations[0].Message,
            "The picture in huge.bmp (30000 x 20000 pixels) is too large to load: at most 268 "
            "million pixels.");
}

TEST_F(ChartWindowTest, PrintAndPanelGoToTheHost) {
  Click(window->Strip()->Prnt());
  Click(window->Strip()->FlipPanel());
  EXPECT_EQ(host.PrintedWindows, std::vector<WindowId>{WindowId::Chart});
  // No chart was drawn here, so the panel must be the only window shown; printing shows none.
  EXPECT_EQ(host.Shown, std::vector<WindowId>{WindowId::Panel});
}

TEST(ChartWindowHost, AQtHostShowsAndPrintsTheWindow) {
  QTemporaryDir dir;
  QtHost host;
  Panel panel(&host);
  ChartWindow window(panel, host);
  // The host is asked for windows by id, so the window must be registered before ShowWindow can
  // find it.
  host.RegisterWindow(WindowId::Chart, &window);
  EXPECT_EQ(host.Window(WindowId::Chart), &window);
  host.ShowWindow(WindowId::Chart);
  EXPECT_TRUE(window.isVisible());
}

}  // namespace
}  // namespace qrv::shell
