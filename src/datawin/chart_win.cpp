#include "datawin/chart_win.h"

#include <fstream>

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
