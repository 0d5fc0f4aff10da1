// Windows built from control tables: one row per control, in the order the controls are made
// (which is their tab order): its kind, its place in twips, its caption, colours and font. The
// window then finds each control by the key of its row.
#pragma once

#include <QString>
#include <Qt>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "base/canvas.h"

class QLabel;
class QLineEdit;
class QScrollBar;
class QWidget;

namespace qrv::shell {

class LabelButton;

struct ControlEntry {
  enum class Kind {
    Label,       // a caption: plain text on the window's face
    TextBox,     // a one-line box for typing, grey until applied
    HScrollBar,  // a slider; Range holds minimum, maximum, small and large step, value
    VScrollBar,
    Picture,     // a picture box
    Push,        // a push button
    Spin,        // a vertical spin button
    Tab,         // a label that is pressed like a button
    Caption,     // a label drawn over what is under it; with a face, on that face
    Image,       // a picture scaled to its place
    Panel,       // a raised panel (face 0: its own grey) that other rows sit `In`
    Button3D,    // a raised push button (face 0: its own grey)
    Grid,        // a grid of cells
    Line,        // a frameless one-line box in the row's colours and font (nullptr: the parent's)
  };
  Kind What;
  const char* Key;  // the name the window finds it by
  double Left, Top, Width, Height;  // a picture, caption, panel, button, grid or line with no size
                                    // is made but not placed (the window hides it)
  const char* Caption = "";  // UTF-8
  Color Face = 0, Text = 0;  // its own face (a label: 0 is black)
  Qt::Alignment Align = Qt::AlignLeft;
  const char* Font = nullptr;  // nullptr: the parent's
  double Size = 0;
  bool Bold = false, Italic = false;
  int Range[5] = {0, 0, 0, 0, 0};
  bool Underline = false;
  const char* In = nullptr;      // the key of an earlier row it sits in; nullptr: the parent
  const char* Spoken = nullptr;  // the name a screen reader says; nullptr: none set
  const char* Tip = nullptr;     // tooltip
};

// The controls made from `rows` on `parent` (or in the row named by `In`), in the rows' order,
// by their keys.
using Controls = std::map<std::string, QWidget*>;
Controls BuildControls(QWidget* parent, std::span<const ControlEntry> rows);

// The single controls as the rows make them.
QLabel* NewLabel(QWidget* parent, const char* caption, double l, double t, double w, double h,
                 Color face, Color text, Qt::Alignment align, const char* font, double size,
                 bool bold, bool italic = false);
QLineEdit* NewTextBox(QWidget* parent, double l, double t, double w, double h,
                      std::optional<Color> face, std::optional<Color> text,
                      const char* font = "Arial", double size = 9.6, bool bold = true);
// A caption that can be clicked, on the face beneath it.
LabelButton* NewLabelButton(QWidget* parent, const QString& caption, double l, double t,
                            double w, double h, const char* font, double size, bool bold = false);
QScrollBar* NewScrollBar(QWidget* parent, Qt::Orientation o, int min, int max, int small,
                         int large, int value, double l, double t, double w, double h);

}  // namespace qrv::shell
