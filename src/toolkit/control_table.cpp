/*
 * Turns a table of rows into a window's widgets. BuildControls goes through the rows once, makes
 * each widget under the window or under a widget from an earlier row, then gives it the font,
 * place, spoken name and tooltip its row asks for, and returns the widgets by key. The New...
 * functions make single controls complete with their place, and the table uses three of them for
 * its labels, text boxes and scroll bars. Qt's parents own the widgets; the returned map only
 * points to them.
 */
#include "toolkit/control_table.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "toolkit/accessible.h"
#include "toolkit/geometry.h"
#include "toolkit/grid.h"
#include "toolkit/label_button.h"
#include "toolkit/panel3d.h"
#include "toolkit/picture_box.h"
#include "toolkit/push_button.h"
#include "toolkit/spin_button.h"
#include "toolkit/style.h"

namespace qrv::shell {

QLabel* NewLabel(QWidget* parent, const char* caption, double l, double t, double w, double h,
                 Color face, Color text, Qt::Alignment align, const char* font, double size,
                 bool bold, bool italic) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  // Plain text keeps a caption that looks like markup from being read as rich text.
  label->setTextFormat(Qt::PlainText);
  // The caller chooses the horizontal alignment; the text starts at the top.
  label->setAlignment(align | Qt::AlignTop);
  label->setMargin(0);
  label->setIndent(0);
  SetColors(label, face, text);
  SetFont(label, font, size, bold, italic);
  Place(label, l, t, w, h);
  return label;
}

QLineEdit* NewTextBox(QWidget* parent, double l, double t, double w, double h,
                      std::optional<Color> face, std::optional<Color> text, const char* font,
                      double size, bool bold) {
  auto* box = new QLineEdit(parent);
  SetColors(box, face, text);
  SetFont(box, font, size, bold);
  box->setFrame(true);
  Place(box, l, t, w, h);
  return box;
}

LabelButton* NewLabelButton(QWidget* parent, const QString& caption, double l, double t,
                            double w, double h, const char* font, double size, bool bold) {
  auto* label = new LabelButton(caption, parent);
  label->SetTransparent(Rgb(0, 0, 0));
  SetFont(label, font, size, bold);
  Place(label, l, t, w, h);
  return label;
}

QScrollBar* NewScrollBar(QWidget* parent, Qt::Orientation o, int min, int max, int small,
                         int large, int value, double l, double t, double w, double h) {
  auto* bar = new QScrollBar(o, parent);
  // The range comes before the value because setValue clamps to the current range: in a new bar,
  // which ends at 99, a value of 150 would be cut to 99.
  bar->setRange(min, max);
  bar->setSingleStep(small);
  bar->setPageStep(large);
  bar->setValue(value);
  // A click on a scroll bar takes the focus, so a typed value is applied before it moves.
  bar->setFocusPolicy(Qt::ClickFocus);
  Place(bar, l, t, w, h);
  return bar;
}

Controls BuildControls(QWidget* window, std::span<const ControlEntry> rows) {
  using K = ControlEntry::Kind;
  Controls made;
  for (const ControlEntry& r : rows) {
    // A parent is looked up among the widgets made so far, so its row must come before those of
    // its children.
    QWidget* const parent = r.In ? made.at(r.In) : window;
    QWidget* w = nullptr;
    // Read for scroll bars only, in the order minimum, maximum, small step, large step, value.
    const int* g = r.Range;
    switch (r.What) {
      case K::Label:
        w = NewLabel(parent, r.Caption, r.Left, r.Top, r.Width, r.Height, r.Face, r.Text, r.Align,
                     r.Font, r.Size, r.Bold, r.Italic);
        break;
      case K::TextBox:
        // The row's font fields are not used for a text box; it gets the function's default font.
        w = NewTextBox(parent, r.Left, r.Top, r.Width, r.Height, r.Face, r.Text);
        break;
      case K::HScrollBar:
      case K::VScrollBar:
        w = NewScrollBar(parent, r.What == K::HScrollBar ? Qt::Horizontal : Qt::Vertical, g[0],
                         g[1], g[2], g[3], g[4], r.Left, r.Top, r.Width, r.Height);
        break;
      case K::Picture:
        w = new PictureBox(parent);
        break;
      case K::Push:
        w = new PushButton(QString::fromUtf8(r.Caption), parent);
        break;
      case K::Spin:
        w = new SpinButton(Qt::Vertical, parent);
        break;
      case K::Tab: {
        auto* tab = new LabelButton(QString::fromUtf8(r.Caption), parent);
        tab->setAlignment(r.Align | Qt::AlignTop);
        tab->SetColors(r.Face, r.Text);
        w = tab;
        break;
      }
      case K::Caption: {
        auto* caption = new LabelButton(QString::fromUtf8(r.Caption), parent);
        caption->SetTransparent(r.Text);
        // A caption is transparent unless its row has a face, which then replaces that setting.
        if (r.Face) caption->SetColors(r.Face, r.Text);
        caption->setAlignment(r.Align | Qt::AlignTop);
        w = caption;
        break;
      }
      case K::Image: {
        auto* image = new QLabel(parent);
        // The picture is stretched to the label's size, whatever its own size.
        image->setScaledContents(true);
        w = image;
        break;
      }
      case K::Panel: {
        auto* panel = new Panel3D(parent);
        if (r.Face) panel->SetFace(r.Face);
        w = panel;
        break;
      }
      case K::Button3D: {
        auto* button = new Button3D(QString::fromUtf8(r.Caption), parent);
        if (r.Face) button->SetFace(r.Face);
        w = button;
        break;
      }
      case K::Grid:
        w = new Grid(parent);
        break;
      case K::Line: {
        auto* line = new QLineEdit(parent);
        SetColors(line, r.Face, r.Text);
        line->setFrame(false);
        w = line;
        break;
      }
    }
    // These kinds take the row's font here, and only if it names one; a label had its font from
    // NewLabel.
    const bool ownFont =
        r.What == K::Push || r.What == K::Tab || r.What == K::Caption || r.What == K::Button3D ||
        r.What == K::Line;
    if (ownFont && r.Font) SetFont(w, r.Font, r.Size, r.Bold, r.Italic, r.Underline);
    // A row with both width and height 0 is left unplaced, for its size and position to be set
    // elsewhere; one zero alone still places it. The four kinds excluded below were placed by
    // their New... functions, even at size 0.
    const bool placed = r.Width != 0 || r.Height != 0;
    if (placed && r.What != K::Label && r.What != K::TextBox && r.What != K::HScrollBar &&
        r.What != K::VScrollBar)
      Place(w, r.Left, r.Top, r.Width, r.Height);
    // Describe sets the tooltip along with the name, so a row without a tip passes an empty one.
    if (r.Spoken)
      Describe(w, QString::fromUtf8(r.Spoken), QString::fromUtf8(r.Tip ? r.Tip : ""));
    else if (r.Tip)
      w->setToolTip(QString::fromUtf8(r.Tip));
    // Keys should be unique: a second row with the same key takes over the entry, while the first
    // widget stays in the window without one.
    made[r.Key] = w;
  }
  return made;
}

}  // namespace qrv::shell
