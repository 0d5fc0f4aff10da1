// The message dialog: its layout as numbers, and the real dialog answering a click.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "mouse.h"
#include "shell/converser.h"
#include "shell/converser_layout.h"
#include "shell/qt_host.h"
#include "support/scripted_host.h"
#include "toolkit/toolkit.h"

namespace qrv::shell {
namespace {

// Every character is 10 twips wide per point, every line 20 twips high per point.
TextMetrics FakeMetrics() {
  TextMetrics m;
  m.Width = [](const std::string& text, const FontSettings& font) {
    // The widest line counts, not the sum of the lines, and an empty text measures 0.
    double widest = 0;
    for (const std::string& line : MessageLines(text))
      widest = std::max(widest, double(line.size()) * font.size * 10);
    return widest;
  };
  m.Height = [](const std::string& text, const FontSettings& font) {
    return double(MessageLines(text).size()) * font.size * 20;
  };
  return m;
}

ConverserInput Input(std::string message, std::vector<std::string> buttons, bool icon) {
  ConverserInput in;
  in.Message = std::move(message);
  in.Caption = "Quorvance 4 Message";
  in.Buttons = std::move(buttons);
  in.HasIcon = icon;
  // A fixed screen makes the centring exact, with its middle at 6000, 4500. Its height is also
  // where the unused fields are expected.
  in.ScreenWidth = 12000;
  in.ScreenHeight = 9000;
  return in;
}

TEST(ConverserLayout, OneLineWithOkFillsTheTextWidth) {
  // "ABCDEFGHIJ" at 9.6 points: W = 960.
  const ConverserLayout l = LayoutConverser(Input("ABCDEFGHIJ", {"OK"}, false), FakeMetrics());
  EXPECT_EQ(l.W, 960);
  EXPECT_EQ(l.I, 0);
  EXPECT_EQ(l.Window.Width, 960 + 300);
  EXPECT_EQ(l.Message.Left, 150);
  EXPECT_EQ(l.Message.Width, 960);
  // The message is centred on the picture's middle, 120 + I / 2, less half its own height: here
  // 120 + 0 - 96 = 24.
  EXPECT_EQ(l.Message.Top, 120 - 96);
  EXPECT_EQ(l.TopCaption, (TwipsBox{0, 0, 1110, 250}));
  // "OK" fits the whole width at the largest size, 36 points: 720 wide, 720 high.
  EXPECT_EQ(l.FeedbackFontSize[0], 36);
  // A quarter more than the caption's height: 720 x 1.25 = 900. In the Yes and No test the taller
  // caption is 480 high, which gives 600.
  EXPECT_EQ(l.BH, 900);
  EXPECT_EQ(l.Feedback[0], (TwipsBox{150, 400, 960, 900}));
  EXPECT_TRUE(l.FeedbackShown[0]);
  for (int i = 1; i < kConverserFields; ++i) {
    EXPECT_FALSE(l.FeedbackShown[i]);
    // Fields without a button are hidden and also moved to the bottom edge of the screen.
    EXPECT_EQ(l.Feedback[i].Top, 9000);
  }
  EXPECT_EQ(l.Response.Height, 0);
  // Picture height, 200, field height and 400 add up to 1500, half of which is the 750 taken off
  // for centring below.
  EXPECT_EQ(l.Window.Height, 0 + 200 + 900 + 400);
  EXPECT_EQ(l.Window.Left, 6000 - 630);
  EXPECT_EQ(l.Window.Top, 4500 - 750);
}

TEST(ConverserLayout, ThePictureIsAThirdOfTheTextWidth) {
  const ConverserLayout l = LayoutConverser(Input("ABCDEFGHIJ", {"OK"}, true), FakeMetrics());
  EXPECT_EQ(l.I, 320);
  EXPECT_EQ(l.Icon, (TwipsBox{120, 120, 320, 320}));
  EXPECT_EQ(l.Message.Left, 470);
  EXPECT_EQ(l.Window.Width, 1280 + 300);
  EXPECT_EQ(l.Message.Top, 120 + 160 - 96);
  // The field spans picture and text, 320 + 960 = 1280, and moves down by the picture's height,
  // 400 + 320 = 720. Its own height stays 900 because the caption is already at its largest size.
  EXPECT_EQ(l.Feedback[0], (TwipsBox{150, 720, 1280, 900}));
  EXPECT_EQ(l.Window.Height, 320 + 200 + 900 + 400);
}

TEST(ConverserLayout, TwoLinesUseTheLongerLineAndBothHeights) {
  const ConverserLayout l =
      LayoutConverser(Input("ABCDEF\r\nABCDEFGHIJ", {"OK"}, true), FakeMetrics());
  // Ten characters of the longer line, not the sixteen of both.
  EXPECT_EQ(l.W, 10 * 96);
  EXPECT_EQ(l.I, 320);
  // Centred on the picture with the height of both lines (2 x 192).
  EXPECT_EQ(l.Message.Top, 120 + 160 - 192);
  EXPECT_GE(l.Message.Height, 384);
  // Without the picture the box would begin above the window; it begins at its top edge.
  EXPECT_EQ(LayoutConverser(Input("AB\r\nABCD", {"OK"}, false), FakeMetrics()).Message.Top, 0);
}

TEST(ConverserLayout, YesAndNoShareTheWidthAndFitTheirCaptions) {
  const ConverserLayout l =
      LayoutConverser(Input("ABCDEFGHIJ", {"Yes", "No"}, false), FakeMetrics());
  // The 960 is split into halves of 480, so the second field starts at 150 + 480 = 630.
  EXPECT_EQ(l.Feedback[0], (TwipsBox{150, 400, 480, 600}));
  EXPECT_EQ(l.Feedback[1], (TwipsBox{630, 400, 480, 600}));
  EXPECT_EQ(l.FeedbackFontSize[0], 16);  // 3 characters x 16 x 10 = 480
  // 2 characters x 24 x 10 = 480. Each caption is fitted on its own, so the shorter one comes out
  // larger.
  EXPECT_EQ(l.FeedbackFontSize[1], 24);
  EXPECT_FALSE(l.FeedbackShown[2]);
}

TEST(ConverserLayout, CaptionsThatNeverFitStayAtFourPoints) {
  const ConverserLayout l = LayoutConverser(Input("A", {"Much too long"}, false), FakeMetrics());
  // Even at 4 points the 13 characters need 520 twips, against 96 for the message text.
  EXPECT_EQ(l.FeedbackFontSize[0], 4);
}

TEST(ConverserLayout, TheTypedAnswerLineSitsUnderTheFields) {
  ConverserInput in = Input("ABCDEFGHIJKLMN", {"OK"}, false);  // W = 1344
  in.WantsText = true;
  const ConverserLayout l = LayoutConverser(in, FakeMetrics());
  EXPECT_EQ(l.Response.Left, 150);
  EXPECT_EQ(l.Response.Width, 1344);
  EXPECT_EQ(l.Response.Height, 53);  // F = 96, Int(96 / 1.8)
  EXPECT_EQ(l.ResponseFontSize, 9);
  // The fields start at 400 and are BH high, so the answer line follows them without a gap, and
  // the window grows by its 53.
  EXPECT_EQ(l.Response.Top, 0 + l.BH + 400);
  EXPECT_EQ(l.Window.Height, 200 + l.BH + 53 + 400);
}

TEST(ConverserLayout, LongLinesWrapAtSpacesThenAfterSlashesThenBetweenCharacters) {
  // At 9.6 points a character is 96 twips wide: 960 twips hold 10 characters.
  struct Case {
    std::string message;
    double width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"fits fine", 960, {"fits fine"}},
      {"aaaa bbbb cccc", 960, {"aaaa bbbb", "cccc"}},
      {"ab\r\ncd ef gh ij", 480, {"ab", "cd ef", "gh ij"}},
      {"/usr/local/share/quorvance4", 960, {"/usr/", "local/", "share/", "quorvance4"}},
      // a broken word's last piece takes the next word when it fits
      {"see /aaaaaaaaaaaa/bb now", 960, {"see", "/aaaaaaaaa", "aaa/bb now"}},
      // never less than a character a line, never half of one ("é" is two bytes, 192 twips)
      {"abc", 50, {"a", "b", "c"}},
      {"\xC3\xA9\xC3\xA9\xC3\xA9", 400, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WrapMessage(c.message, c.width, FakeMetrics(), ConverserMessageFont()), c.lines)
        << c.message;
}

TEST(ConverserLayout, ALongMessageWrapsWithinTheScreenAndTheDialogGrowsDownwards) {
  std::string message;
  for (int i = 0; i < 40; ++i) message += "word" + std::to_string(i) + " ";
  message += "/home/someone/.local/share/quorvance4";
  for (const bool icon : {false, true}) {
    for (const double screen : {12000.0, 6000.0}) {
      ConverserInput in = Input(message, {"OK"}, icon);
      in.ScreenWidth = screen;
      const ConverserLayout l = LayoutConverser(in, FakeMetrics());
      SCOPED_TRACE(testing::Message() << "icon " << icon << ", screen " << screen);
      EXPECT_LE(l.W, kConverserReadableWidth);
      EXPECT_LE(l.Window.Width, screen);
      EXPECT_GE(l.Window.Left, 0);
      const int lines = int(MessageLines(l.Text).size());
      EXPECT_GT(lines, 1);
      // The answer field lies below the message's last line.
      EXPECT_GE(l.Feedback[0].Top, l.Message.Top + lines * 192);
      EXPECT_EQ(l.Window.Height, l.Feedback[0].Top + l.BH + 400 - 200);
    }
  }
}

TEST(ConverserDialogTest, ClickingTheRedFieldAnswersOne) {
  ConvRequest r;
  r.Message = "Are you sure you wish to delete this formula?";
  r.Caption = "Quorvance 4 Message";
  r.Buttons = {"Yes", "No"};
  // Converse does not return until the dialog is answered, so the click is queued beforehand and
  // runs inside the dialog's own event loop, where it is the active modal widget.
  QTimer::singleShot(0, [] {
    auto* d = qobject_cast<ConverserDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->Field(0)->isVisible());
    EXPECT_FALSE(d->Field(2)->isVisible());
    // The red field carries its face colour.
    EXPECT_EQ(d->Field(1)->Canvas().BackColor(), Rgb(0x40, 0, 0));
    Click(d->Field(1));
  });
  const ConvAnswer a = Converse(r, "/nonexistent/qrvance4.ico");
  // Choice is the index into Buttons, so 1 is "No".
  EXPECT_EQ(a.Choice, 1);
}

TEST(ConverserDialogTest, WorksWithAndWithoutTheIconFile) {
  ConvRequest r;
  r.Message = "Coordinates are beyond the range of this plotter.";
  r.Buttons = {"OK"};
  // The layout is ready once the dialog is constructed; neither dialog here is ever shown.
  ConverserDialog missing(r, "/nonexistent/qrvance4.ico");
  EXPECT_FALSE(missing.HasIcon());
  EXPECT_EQ(missing.Layout().Message.Left, 150);

  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath("icon.png");
  QImage icon(32, 32, QImage::Format_RGB32);
  icon.fill(Qt::yellow);
  ASSERT_TRUE(icon.save(path));
  ConverserDialog shown(r, path.toStdString());
  EXPECT_TRUE(shown.HasIcon());
  // Real fonts measure the text here, so the picture is checked by its ratio to W and not by a
  // fixed number.
  EXPECT_EQ(shown.Layout().I, std::floor(shown.Layout().W / 3));
  EXPECT_GT(shown.Layout().Message.Left, 150);
  // The message is drawn in white on black.
  const QImage& m = shown.MessageBox()->Canvas().Image();
  bool white = false;
  for (int y = 0; y < m.height() && !white; ++y)
    for (int x = 0; x < m.width() && !white; ++x) white = m.pixelColor(x, y) == QColor(Qt::white);
  EXPECT_TRUE(white);
}

TEST(ConverserDialogTest, ALongMessageStaysOnTheScreen) {
  ConvRequest r;
  r.Message =
      "The program's folder /opt/an/unpacked/copy/of/the/calculator/that/nobody/may/write "
      "cannot be written, so the formulas and constants are kept in "
      "/home/someone/with/a/long/name/.local/share/quorvance4.";
  r.Buttons = {"OK"};
  ConverserDialog d(r, "");
  const QRect screen = d.screen()->geometry();
  EXPECT_LE(d.width(), screen.width());
  EXPECT_LE(d.Layout().W, kConverserReadableWidth);
  EXPECT_GT(MessageLines(d.Layout().Text).size(), 1u);
  // Every word is drawn; only spaces turn into line breaks.
  std::string joined = d.Layout().Text;
  for (std::size_t at; (at = joined.find("\r\n")) != std::string::npos;) joined.replace(at, 2, " ");
  EXPECT_EQ(joined, r.Message);
}

TEST(ConverserDialogTest, EscapeGivesTheSafeAnswer) {
  // "No" is the answer wherever it stands and a lone "OK" is accepted, but "Yes" beside "Cancel"
  // has no safe answer.
  struct Case {
    std::vector<std::string> buttons;
    int choice;  // -1: Escape leaves the question open
  };
  for (const Case& c : {Case{{"Yes", "No"}, 1}, Case{{"OK"}, 0}, Case{{"No", "Yes"}, 0},
                        Case{{"Yes", "Cancel"}, -1}}) {
    EXPECT_EQ(SafeAnswer(c.buttons), c.choice) << c.buttons[0];
    ConvRequest r;
    r.Message = "Are you sure you wish to delete this formula?";
    r.Buttons = c.buttons;
    ConverserDialog d(r, "");
    // Shown without a modal loop, so the test goes on and can send the key itself.
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    if (c.choice >= 0) {
      EXPECT_EQ(d.Answer().Choice, c.choice) << c.buttons[0];
    }
    // Without a safe answer the dialog has to stay open; otherwise Escape closes it.
    EXPECT_EQ(d.isVisible(), c.choice < 0) << c.buttons[0];
  }
}

// The focus starts on the answer Escape gives, so an Enter at once changes nothing; a question
// without such an answer starts on its first.
TEST(ConverserDialogTest, TheFocusStartsOnTheSafeAnswer) {
  struct Case {
    std::vector<std::string> buttons;
    int focused;
  };
  for (const Case& c : {Case{{"Yes", "No"}, 1}, Case{{"OK"}, 0}, Case{{"Yes", "Cancel"}, 0}}) {
    ConvRequest r;
    r.Message = "Are you sure you wish to delete this formula?";
    r.Buttons = c.buttons;
    ConverserDialog d(r, "");
    d.show();
    QApplication::setActiveWindow(&d);
    EXPECT_TRUE(d.Field(c.focused)->hasFocus()) << c.buttons[0];
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(d.Answer().Choice, c.focused) << c.buttons[0];
  }
}

TEST(ConverserDialogTest, TheMessageAndTheAnswersAreReadAndReachedByKeyboard) {
  ConvRequest r;
  r.Message = "Some formulas could not be read.\r\nThe file is kept.";
  r.Buttons = {"Yes", "No"};
  ConverserDialog d(r, "");
  d.show();
  QAccessibleInterface* message = QAccessible::queryAccessibleInterface(d.MessageBox());
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text(QAccessible::Value),
            "Some formulas could not be read. The file is kept.");
  // Read as an alert named by its title, whose message is a text named by what it says.
  QAccessibleInterface* dialog = QAccessible::queryAccessibleInterface(&d);
  EXPECT_EQ(dialog->role(), QAccessible::AlertMessage);
  EXPECT_EQ(message->role(), QAccessible::StaticText);
  EXPECT_EQ(message->text(QAccessible::Name), message->text(QAccessible::Value));
  QAccessibleInterface* yes = QAccessible::queryAccessibleInterface(d.Field(0));
  EXPECT_EQ(yes->role(), QAccessible::Button);
  EXPECT_EQ(yes->text(QAccessible::Name), "Yes");
  d.Field(0)->setFocus();
  QTest::keyClick(d.Field(0), Qt::Key_Space);
  EXPECT_EQ(d.Answer().Choice, 0);
}

TEST(Printing, WithoutAPrinterTheUserMayWriteAPdf) {
  // The probe is shared by the whole program, so the last line of the test puts the default back
  // for the tests that follow.
  SetPrinterProbe([] { return false; });
  QTemporaryDir dir;
  const std::string pdf = QDir(dir.path()).filePath("order.pdf").toStdString();
  qrv::test::ScriptedHost host;
  host.Answers.push_back({0, ""});  // "Yes"
  host.Files.push_back(pdf);
  std::vector<PrintItem> page{{0, 0.75, "Order form", "Arial", 16, false, true}};
  EXPECT_TRUE(PrintItems(host, page));
  ASSERT_EQ(host.Conversations.size(), 1u);
  EXPECT_EQ(host.Conversations[0].Buttons, (std::vector<std::string>{"Yes", "No"}));
  QFile f(QString::fromStdString(pdf));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The file's opening bytes show that a PDF was really written under the scripted name.
  EXPECT_EQ(f.read(4), QByteArray("%PDF"));

  // "No" ends it quietly; no file is asked for.
  host.Answers.push_back({1, ""});
  EXPECT_FALSE(PrintItems(host, page));
  // The default answer 0 means "Yes", so the save dialog is opened; the script has no file name
  // left, which counts as cancelled, and nothing is printed.
  EXPECT_FALSE(PrintImage(host, QImage(10, 10, QImage::Format_RGB32)));  // empty script: "Yes"
  EXPECT_EQ(host.FileDialogs.size(), 2u);  // the second "Yes" was cancelled in the file dialog
  SetPrinterProbe({});
}

// A long wait for another instance shows the message dialog with a way to stop waiting; the
// dialog closes by itself once the wait is over.
TEST(ConverserDialogTest, AWaitCanBeStoppedAndEndsByItself) {
  QtHost host;
  QString shown;
  QTimer::singleShot(100, [&] {
    auto* d = qobject_cast<ConverserDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    shown = ShownText(d->MessageBox());
    Click(d->Field(0));
  });
  EXPECT_FALSE(host.WaitFor(
      "Another instance is using it.", [] { return false; }, 30));
  EXPECT_EQ(shown, "Another instance is using it.");

  int asked = 0;
  EXPECT_TRUE(host.WaitFor(
      "Waiting.", [&] { return ++asked == 3; }, 30));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace qrv::shell
