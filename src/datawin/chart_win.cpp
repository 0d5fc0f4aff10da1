#include "datawin/chart_win.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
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

struct BitmapHeader {
  long long Width = 0, Height = 0;
  bool Whole = true;      // the file holds every pixel its header names
  bool AnyPixels = true;  // it holds at least the first row of them
};

// What a Windows bitmap's header says (a picture stored top-down has a negative height),
// checked against the file's length; nullopt when the file cannot be read or does not start
// as a bitmap does ("BM").
std::optional<BitmapHeader> ReadBitmapHeader(const std::string& path) {
  const int fd = OpenRegularFile(path);
  if (fd < 0) return std::nullopt;
  unsigned char head[54] = {};
  std::size_t got = 0;
  while (got < sizeof head) {
    const ssize_t n = ::read(fd, head + got, sizeof head - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  struct stat st {};
  const bool sized = ::fstat(fd, &st) == 0;
  ::close(fd);
  if (got < 2 || head[0] != 'B' || head[1] != 'M' || !sized) return std::nullopt;
  const auto uint = [&head](int at, int bytes) {
    std::uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k) v = v << 8 | head[at + k];
    return v;
  };
  BitmapHeader h;
  const std::uint32_t infoSize = got >= 18 ? uint(14, 4) : 0;
  // The old core header (12 bytes, 16-bit sizes) or the ones after it (40 bytes and more).
  const bool core = infoSize == 12;
  if (got < (core ? 26u : 54u)) {
    h.Whole = h.AnyPixels = false;
    if (got >= 26) {
      h.Width = std::llabs(static_cast<std::int32_t>(uint(18, 4)));
      h.Height = std::llabs(static_cast<std::int32_t>(uint(22, 4)));
    }
    return h;
  }
  h.Width = core ? uint(18, 2) : std::llabs(static_cast<std::int32_t>(uint(18, 4)));
  h.Height = core ? uint(20, 2) : std::llabs(static_cast<std::int32_t>(uint(22, 4)));
  const long long bits = core ? uint(24, 2) : uint(28, 2);
  const std::uint32_t compression = core ? 0 : uint(30, 4);
  const long long offset = uint(10, 4), length = st.st_size;
  // Uncompressed rows are padded to four bytes; a compressed picture says its size, if at all.
  const bool plain = compression == 0 || compression == 3 || compression == 6;
  const long long row = plain ? (h.Width * bits + 31) / 32 * 4 : 0;
  const long long pixels = plain ? row * h.Height : core ? 0 : uint(34, 4);
  h.Whole = length >= offset + pixels;
  h.AnyPixels = length >= offset + std::max(row, 1LL);
  return h;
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
  const std::optional<BitmapHeader> header = ReadBitmapHeader(path);
  if (header && header->Width * header->Height > Canvas::kLargestPictureBytes / 4) {
    Say(host_, "The picture in " + FileName(path) + " (" + std::to_string(header->Width) + " x " +
                   std::to_string(header->Height) + " pixels) is too large to load: at most " +
                   std::to_string(Canvas::kLargestPictureBytes / 4 / 1000000) + " million pixels.");
    return false;
  }
  if (header && !header->AnyPixels) {
    Say(host_, "The file " + FileName(path) + " is cut short: it holds no picture to load.");
    return false;
  }
  if (!header || !LoadPicture || !LoadPicture(path)) {
    Say(host_, "The file " + FileName(path) + " cannot be read as a bitmap.");
    return false;
  }
  if (!header->Whole) {
    Say(host_, "The file " + FileName(path) +
                   " is cut short: only the part of its picture that is there is shown.");
  }
  Description = "A chart picture loaded from " + FileName(path) + ".";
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
