#include "toolkit/control_table.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include "toolkit/geometry.h"
#include "toolkit/label_button.h"
#include "toolkit/picture_box.h"
#include "toolkit/push_button.h"
#include "toolkit/spin_button.h"
#include "toolkit/style.h"

namespace qrv::shell {

QLabel* NewLabel(QWidget* parent, const char* caption, double l, double t, double w, double h,
                 Color text, Qt::Alignment align, const char* face, double size, bool bold,
                 bool italic) {
  auto* label = new QLabel(QString::fromUtf8(caption), parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(align | Qt::AlignTop);
  label->setMargin(0);
  label->setIndent(0);
  SetColors(label, Rgb(0, 0, 0), text);
  SetFont(label, face, size, bold, italic);
  Place(label, l, t, w, h);
  return label;
}

QLineEdit* NewTextBox(QWidget* parent, double l, double t, double w, double h, Color face,
                      Color text) {
  auto* box = new QLineEdit(parent);
  SetColors(box, face, text);
  SetFont(box, "Arial", 9.6, true);
  box->setFrame(true);
  Place(box, l, t, w, h);
  return box;
}

QScrollBar* NewScrollBar(QWidget* parent, Qt::Orientation o, int min, int max, int small,
                         int large, int value, double l, double t, double w, double h) {
  auto* bar = new QScrollBar(o, parent);
  bar->setRange(min, max);
  bar->setSingleStep(small);
  bar->setPageStep(large);
  bar->setValue(value);
  // A click on a scroll bar takes the focus, so a typed value is applied before it moves.
  bar->setFocusPolicy(Qt::ClickFocus);
  Place(bar, l, t, w, h);
  return bar;
}

Controls BuildControls(QWidget* parent, std::span<const ControlSpec> rows) {
  using K = ControlSpec::Kind;
  Controls made;
  for (const ControlSpec& r : rows) {
    QWidget* w = nullptr;
    const int* g = r.Range;
    switch (r.What) {
      case K::Label:
        w = NewLabel(parent, r.Caption, r.Left, r.Top, r.Width, r.Height, r.Text, r.Align, r.Font,
                     r.Size, r.Bold, r.Italic);
        break;
      case K::TextBox:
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
    }
    if (r.What == K::Push || r.What == K::Tab) SetFont(w, r.Font, r.Size, r.Bold, r.Italic);
    if (r.What == K::Picture || r.What == K::Push || r.What == K::Spin || r.What == K::Tab)
      Place(w, r.Left, r.Top, r.Width, r.Height);
    made[r.Key] = w;
  }
  return made;
}

}  // namespace qrv::shell
