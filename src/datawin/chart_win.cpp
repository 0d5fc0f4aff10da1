#include "datawin/chart_win.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "base/atomic_file.h"

namespace qrv {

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
  return settings;
}

bool LooksLikeBitmap(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  char magic[2] = {0, 0};
  return in.read(magic, 2) && magic[0] == 'B' && magic[1] == 'M';
}

// The width and height a bitmap's header gives (a picture stored top-down has a negative
// height); 0 x 0 when the header is too short.
std::pair<long long, long long> BitmapSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[26] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return {0, 0};
  auto int32 = [&head](int at) {
    return static_cast<std::int32_t>(std::uint32_t(head[at]) | std::uint32_t(head[at + 1]) << 8 |
                                     std::uint32_t(head[at + 2]) << 16 |
                                     std::uint32_t(head[at + 3]) << 24);
  };
  return {std::llabs(int32(18)), std::llabs(int32(22))};
}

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
  if (LooksLikeBitmap(path)) {
    const auto [width, height] = BitmapSize(path);
    if (width * height > Canvas::kLargestPictureBytes / 4) {
      Say(host_, "The picture in " + FileName(path) + " (" + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels) is too large to load: at most " +
                     std::to_string(Canvas::kLargestPictureBytes / 4 / 1000000) +
                     " million pixels.");
      return false;
    }
  }
  if (!LooksLikeBitmap(path) || !LoadPicture || !LoadPicture(path)) {
    Say(host_, "The file " + FileName(path) + " cannot be read as a bitmap.");
    return false;
  }
  return true;
}

bool ChartWin::SaveFile(const std::string& path) {
  // Written as the data files are, so that a failed save leaves an older file whole and can say
  // why it failed.
  std::string error;
  if (WritePictureAtomic(path, ChartArea, PictureFormat::Bmp, error)) return true;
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
