// The chart window's logic: its picture ChartArea loaded from and saved to a Windows bitmap,
// copied to the clipboard and printed with the window, and the way back to the calculator.
#pragma once

#include <functional>
#include <string>

#include "base/canvas.h"
#include "base/host.h"

namespace qrv {

// ChartArea as designed: its size in twips, yellow text on dark red.
inline constexpr double kChartAreaWidth = 7188, kChartAreaHeight = 5352;
inline constexpr Color kChartBack = Rgb(64, 0, 0);
inline constexpr Color kChartText = Rgb(255, 255, 0);

// Gives a canvas the chart area's font and colours (the window and the `chart` command draw on
// the same picture); size it first.
void SetChartAreaLooks(Canvas& area);

class ChartWin {
 public:
  ChartWin(Canvas& chartArea, Host& host);
  ChartWin(const ChartWin&) = delete;
  ChartWin& operator=(const ChartWin&) = delete;

  Canvas& ChartArea;
  // Replaces the picture with a bitmap file; false when it cannot be read. By default the
  // area's own LoadBitmap; a window may load the picture its own way.
  std::function<bool(const std::string&)> LoadPicture;
  // The picture in words, for a reader: what the last chart drawn or file loaded shows.
  std::string Description;

  void ChartLoadClick();
  void ChartSaveClick();
  void CutterClick();
  void PrntClick();
  void FlipPanelClick();

  // Load and Save without their dialogs; problems are told through the message dialog and
  // leave the picture as it was.
  bool LoadFile(const std::string& path);
  bool SaveFile(const std::string& path);

 private:
  Host& host_;
};

FileDialogSettings BitmapLoadDialog();
FileDialogSettings BitmapSaveDialog();

}  // namespace qrv
