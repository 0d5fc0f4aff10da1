// A canvas that records what is drawn on it, with fixed text metrics, and a host that records
// what it was asked and answers from a script.
#pragma once

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "base/canvas.h"
#include "base/host.h"

namespace qrv::test {

// One recorded drawing call. Which fields count depends on kind: Circle and Arc put their centre
// in x1, y1, Text puts the position where it starts there, and fields a kind does not use keep
// their defaults.
struct DrawOp {
  enum Kind { Clear, Pixel, Line, Box, Circle, Arc, Text } kind = Clear;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double radius = 0, start = 0, end = 0;
  Color color = 0;
  DrawMode mode = DrawMode::Copy;
  int pen = 1;
  std::string text;
  double fontSize = 0;
};

// Drawing calls append to ops in call order, each with the pen width and draw mode in force at
// that moment, so later setting changes do not alter earlier records.
class RecordingCanvas : public Canvas {
 public:
  // Text is 40 twips a character wide and 120 twips high at 6 points, in proportion otherwise.
  static double CharWidth(double size) { return 40 * size / 6; }
  static double LineHeight(double size) { return 120 * size / 6; }

  // Scale changes are ignored: coordinates are recorded just as the caller passes them, and the
  // reported area stays 3000 by 3000 from 0, 0.
  void SetScale(double, double, double, double) override {}
  void ResetScale() override {}
  double ScaleLeft() const override { return 0; }
  double ScaleTop() const override { return 0; }
  double ScaleWidth() const override { return 3000; }
  double ScaleHeight() const override { return 3000; }

  // Appends a marker instead of emptying ops. SinceClear looks for that marker, while Count still
  // sees what came before it.
  void Clear() override {
    ops.push_back(Make(DrawOp::Clear));
    CurrentX = CurrentY = 0;
  }
  void SetBackColor(Color c) override { back = c; }
  void SetForeColor(Color c) override { fore = c; }
  Color ForeColor() const override { return fore; }
  void SetPenWidth(int pixels) override { pen = pixels; }
  void SetDrawMode(DrawMode m) override { mode = m; }
  void SetFont(const FontSettings& f) override { font = f; }
  FontSettings Font() const override { return font; }

  void Pixel(double x, double y, Color c) override {
    DrawOp op = Make(DrawOp::Pixel);
    op.x1 = x, op.y1 = y, op.color = c;
    ops.push_back(op);
  }
  // Unlike the other figures here, a line moves the current position to its end point, so a
  // following Print starts there.
  void Line(double x1, double y1, double x2, double y2, Color c) override {
    DrawOp op = Make(DrawOp::Line);
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2, op.color = c;
    ops.push_back(op);
    CurrentX = x2, CurrentY = y2;
  }
  // The final flag is not recorded, so boxes that differ only in it give equal records.
  void Box(double x1, double y1, double x2, double y2, Color c, bool) override {
    DrawOp op = Make(DrawOp::Box);
    op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2, op.color = c;
    ops.push_back(op);
  }
  void Circle(double cx, double cy, double r, Color c) override {
    DrawOp op = Make(DrawOp::Circle);
    op.x1 = cx, op.y1 = cy, op.radius = r, op.color = c;
    ops.push_back(op);
  }
  void Arc(double cx, double cy, double r, double s, double e, Color c) override {
    DrawOp op = Make(DrawOp::Arc);
    op.x1 = cx, op.y1 = cy, op.radius = r, op.start = s, op.end = e, op.color = c;
    ops.push_back(op);
  }
  // The position is recorded before it advances. At 6 points, printing "abc" from 0, 0 leaves the
  // position at 0, 120, or at 120, 0 when newline is false.
  void Print(const std::string& s, bool newline = true) override {
    DrawOp op = Make(DrawOp::Text);
    op.x1 = CurrentX, op.y1 = CurrentY, op.text = s, op.color = fore, op.fontSize = font.size;
    ops.push_back(op);
    if (newline) {
      CurrentX = 0;
      CurrentY += TextHeight(s);
    } else {
      CurrentX += TextWidth(s);
    }
  }
  // Bytes of the form 10xxxxxx continue a character and are skipped: a two-byte "é" counts once,
  // so it is 40 twips wide at 6 points.
  double TextWidth(const std::string& s) override {
    // Counts characters, not bytes, of the UTF-8 text.
    auto n = std::count_if(s.begin(), s.end(), [](char ch) { return (ch & 0xC0) != 0x80; });
    return static_cast<double>(n) * CharWidth(font.size);
  }
  double TextHeight(const std::string&) override { return LineHeight(font.size); }

  // A stand-in picture: the text "BM" and the number of operations drawn.
  std::string EncodePicture(PictureFormat format) override {
    encodedAs.push_back(format);
    // The requested format is already logged here, so a test can check it even when the encoding
    // is made to fail with an empty result.
    if (!saveWorks) return {};
    return "BM" + std::to_string(ops.size());
  }
  bool LoadBitmap(const std::string& path) override {
    loadedFrom.push_back(path);
    return true;
  }

  // What has been drawn since the last Clear.
  std::vector<DrawOp> SinceClear() const {
    // The search runs backwards, and base() of the match points just past the last Clear, so the
    // marker itself is left out. With no Clear, base() of rend() is the beginning and every
    // operation is returned.
    auto it = std::find_if(ops.rbegin(), ops.rend(),
                           [](const DrawOp& op) { return op.kind == DrawOp::Clear; });
    return {it.base(), ops.end()};
  }
  std::vector<DrawOp> Of(DrawOp::Kind kind, const std::vector<DrawOp>& from) const {
    std::vector<DrawOp> out;
    for (const auto& op : from)
      if (op.kind == kind) out.push_back(op);
    return out;
  }
  std::vector<DrawOp> Texts() const { return Of(DrawOp::Text, SinceClear()); }
  // Exclusive-or figures drawn since the last Clear that have not been drawn a second time.
  int XorResidue() const {
    // Figures match when kind, both points and colour are equal; a line drawn back with its ends
    // swapped counts as a different figure.
    std::map<std::tuple<int, double, double, double, double, Color>, int> count;
    for (const auto& op : SinceClear())
      if (op.mode == DrawMode::Xor) ++count[{op.kind, op.x1, op.y1, op.x2, op.y2, op.color}];
    int odd = 0;
    // Drawing twice in exclusive-or restores the background, so only odd counts leave something
    // visible: counts of 2 and 3 give a residue of 1.
    for (const auto& [key, n] : count) odd += n % 2;
    return odd;
  }
  // Covers the whole recording, including operations before the last Clear.
  int Count(DrawOp::Kind kind) const {
    return static_cast<int>(
        std::count_if(ops.begin(), ops.end(), [&](const DrawOp& op) { return op.kind == kind; }));
  }

  std::vector<DrawOp> ops;
  std::vector<std::string> loadedFrom;
  std::vector<PictureFormat> encodedAs;
  bool saveWorks = true;
  Color fore = Rgb(255, 255, 255), back = 0;
  int pen = 1;
  DrawMode mode = DrawMode::Copy;
  FontSettings font{"Small Fonts", 6};

 private:
  // Stamps the state shared by all kinds; colour and geometry are left for the caller to fill in.
  DrawOp Make(DrawOp::Kind kind) const {
    DrawOp op;
    op.kind = kind;
    op.mode = mode;
    op.pen = pen;
    return op;
  }
};

// Requests are logged in order for tests to inspect, and answers come from fields set beforehand
// or are fixed.
class ScriptedHost : public Host {
 public:
  ConvAnswer Converse(const ConvRequest& request) override {
    conversations.push_back(request);
    return {};
  }
  // Open and save requests share one log and one answer, which is empty until a test sets
  // fileAnswer.
  std::string AskOpenFile(const FileDialogSettings& settings) override {
    dialogs.push_back(settings);
    return fileAnswer;
  }
  std::string AskSaveFile(const FileDialogSettings& settings) override {
    dialogs.push_back(settings);
    return fileAnswer;
  }
  void SetClipboardText(const std::string& text) override { clipboardText = text; }
  std::string ClipboardText() override { return clipboardText; }
  // Keeps only the address, so the canvas must outlive any use of clipboardPicture, and later
  // drawing on it shows through.
  void SetClipboardPicture(Canvas& picture) override { clipboardPicture = &picture; }
  bool PrintWindow(WindowId window) override {
    printed.push_back(window);
    return true;
  }
  bool PrintPage(const std::vector<PrintItem>&) override { return true; }
  void ShowWindow(WindowId window) override { shown.push_back(window); }
  void HideWindow(WindowId window) override { hidden.push_back(window); }
  void FocusEquals() override {}

  std::vector<ConvRequest> conversations;
  std::vector<FileDialogSettings> dialogs;
  std::string fileAnswer;
  std::string clipboardText;
  Canvas* clipboardPicture = nullptr;
  std::vector<WindowId> printed, shown, hidden;
};

}  // namespace qrv::test
