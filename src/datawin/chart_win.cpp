#include "datawin/chart_win.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "base/atomic_file.h"

namespace qrv {

void SetChartAreaLooks(Canvas& area) {
  area.SetFont(FontSettings{"Arial", 7.8});
  area.SetForeColor(kChartText);
  area.SetBackColor(kChartBack);
}

FileDialogSettings BitmapLoadDialog() {
  FileDialogSettings settings;
  settings.DefaultExt = "bmp";
  settings.Title = "Load Bitmap";
  settings.Filter = "Bitmap Files (*.bmp)|*.bmp|All Files (*.*)|*.*";
  settings.FilterIndex = 1;
  return settings;
}

FileDialogSettings BitmapSaveDialog() {
  FileDialogSettings settings = BitmapLoadDialog();
  settings.Title = "Save Bitmap";
  settings.Filter = kPictureSaveFilter;
  return settings;
}

namespace {

struct BitmapSize {
  long long Width = 0, Height = 0;
};

// The width and height a Windows bitmap's header gives (a picture stored top-down has a
// negative height), 0 x 0 when the header is cut short; nullopt when the file does not start as
// a bitmap does ("BM").
std::optional<BitmapSize> ReadBitmapSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[26] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  const std::streamsize got = in.gcount();
  if (got < 2 || head[0] != 'B' || head[1] != 'M') return std::nullopt;
  if (got < static_cast<std::streamsize>(sizeof head)) return BitmapSize{};
  auto int32 = [&head](int at) {
    return static_cast<std::int32_t>(std::uint32_t(head[at]) | std::uint32_t(head[at + 1]) << 8 |
                                     std::uint32_t(head[at + 2]) << 16 |
                                     std::uint32_t(head[at + 3]) << 24);
  };
  return BitmapSize{std::llabs(int32(18)), std::llabs(int32(22))};
}

}  // namespace

ChartWin::ChartWin(Canvas& chartArea, Host& host) : ChartArea(chartArea), host_(host) {
  LoadPicture = [this](const std::string& path) { return ChartArea.LoadBitmap(path); };
}

void ChartWin::ChartLoadClick() {
  const std::string path = host_.AskOpenFile(BitmapLoadDialog());
  if (path.empty()) return;
  LoadFile(path);
}

void ChartWin::ChartSaveClick() {
  const std::string path = host_.AskSaveFile(BitmapSaveDialog());
  if (path.empty()) return;
  SaveFile(path);
}

bool ChartWin::LoadFile(const std::string& path) {
  // Whatever filter was chosen, only a bitmap replaces the picture.
  const std::optional<BitmapSize> size = ReadBitmapSize(path);
  if (size && size->Width * size->Height > Canvas::kLargestPictureBytes / 4) {
    Say(host_, "The picture in " + FileName(path) + " (" + std::to_string(size->Width) + " x " +
                   std::to_string(size->Height) + " pixels) is too large to load: at most " +
                   std::to_string(Canvas::kLargestPictureBytes / 4 / 1000000) + " million pixels.");
    return false;
  }
  if (!size || !LoadPicture || !LoadPicture(path)) {
    Say(host_, "The file " + FileName(path) + " cannot be read as a bitmap.");
    return false;
  }
  return true;
}

bool ChartWin::SaveFile(const std::string& path) {
  // Written as the data files are, so that a failed save leaves an older file whole and can say
  // why it failed.
  std::string error;
  if (WritePictureAtomic(path, ChartArea, PictureFormatOf(path), error)) return true;
  Say(host_, "The picture cannot be saved as " + FileName(path) + ":\r\n" + error);
  return false;
}

void ChartWin::CutterClick() {
  host_.SetClipboardPicture(ChartArea);
}

void ChartWin::PrntClick() {
  host_.PrintWindow(WindowId::Chart);
}

void ChartWin::FlipPanelClick() {
  host_.ShowWindow(WindowId::Panel);
}

}  // namespace qrv
