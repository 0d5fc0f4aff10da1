/*
 * Draws scroll bars and drop-down lists in the classic look and leaves the other complex controls
 * to Fusion. Sizes come from pixelMetric, which scales them by the zoom; subControlRect turns them
 * into the parts of a drop-down list, and drawComplexControl paints into those same rectangles. Qt
 * also uses the rectangles to find which part the mouse is on, so a change to the layout moves
 * both the picture and the area that can be clicked.
 */
#include "toolkit/classic_style.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

#include "toolkit/bevel.h"
#include "toolkit/geometry.h"

namespace qrv::shell {

namespace {

const QColor kFace(192, 192, 192);

// One ring of a bevel: a pixel at zoom 1.
int Unit() {
  // Rounded to whole pixels so that the rings stay sharp: zoom 1.4 gives 1, zoom 1.5 gives 2, and
  // a zoom below 1 still gives a visible ring.
  return std::max(1, int(std::lround(Zoom())));
}

// A classic raised button face (two rings: face and black outside, white and grey inside); a
// pressed one is flat with a grey edge.
void DrawButtonFace(QPainter& p, const QRect& r, bool pressed) {
  const int u = Unit();
  p.fillRect(r, kFace);
  if (pressed) {
    DrawBevel(p, r, u, false, QColor(128, 128, 128), QColor(128, 128, 128));
    return;
  }
  DrawBevel(p, r, u, false, kFace, Qt::black);
  // The second ring starts one unit further in, so the whole edge is two units deep;
  // DrawArrowButton and PM_ComboBoxFrameWidth count on that depth.
  DrawBevel(p, r.adjusted(u, u, -u, -u), u, false, Qt::white, QColor(128, 128, 128));
}

void DrawArrowButton(QPainter& p, const QRect& r, Qt::ArrowType arrow, bool pressed, bool enabled) {
  DrawButtonFace(p, r, pressed);
  const int u = Unit();
  // At zoom 1 a button of 16 by 16 leaves 12 by 12 for the arrow, enough for its full four rows. A
  // pressed button moves the arrow one unit right and down.
  QRect inside = r.adjusted(2 * u, 2 * u, -2 * u, -2 * u);
  if (pressed) inside.translate(u, u);
  DrawArrow(p, inside, arrow, enabled ? Qt::black : QColor(128, 128, 128));
}

// State_Sunken speaks for the whole control, so the active part must match too; otherwise pressing
// one arrow would draw both as pressed.
bool Pressed(const QStyleOptionComplex* option, QStyle::SubControl sub) {
  return (option->activeSubControls & sub) && (option->state & QStyle::State_Sunken);
}

}  // namespace

// The proxy style takes ownership of the Fusion style it is given.
ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

int ClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
  switch (metric) {
    case PM_ScrollBarExtent:
      return int(std::lround(16 * Zoom()));
    case PM_ScrollBarSliderMin:
      // The thumb is at least square, as the classic one was.
      if (const auto* bar = qobject_cast<const QScrollBar*>(widget))
        return bar->orientation() == Qt::Horizontal ? bar->height() : bar->width();
      // With no scroll bar to measure, the thumb's least length is the standard thickness of a
      // bar.
      return int(std::lround(16 * Zoom()));
    case PM_ComboBoxFrameWidth:
      return 2 * Unit();
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

QRect ClassicStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl sub, const QWidget* widget) const {
  if (control == CC_ComboBox) {
    const QRect r = option->rect;
    const int frame = pixelMetric(PM_ComboBoxFrameWidth, option, widget);
    // At most half the width goes to the button, so a very narrow list keeps some of its field.
    const int button = std::min(r.width() / 2, pixelMetric(PM_ScrollBarExtent, option, widget));
    const QRect inside = r.adjusted(frame, frame, -frame, -frame);
    switch (sub) {
      case SC_ComboBoxArrow:
        // QRect::right() is the last pixel inside, hence the + 1. At zoom 1 a list 100 wide has
        // its inside at 2 to 97, the button at 82 to 97 and the field at 3 to 81.
        return QRect(inside.right() + 1 - button, inside.top(), button, inside.height());
      case SC_ComboBoxEditField:
        return inside.adjusted(Unit(), 0, -button, 0);
      case SC_ComboBoxFrame:
      case SC_ComboBoxListBoxPopup:
        return r;
      default:
        break;
    }
  }
  // Scroll bar parts are laid out by the base style, which asks this class for its metrics and so
  // follows the zoom.
  return QProxyStyle::subControlRect(control, option, sub, widget);
}

void ClassicStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
  const bool enabled = option->state & State_Enabled;
  if (control == CC_ScrollBar) {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // An option of another type lacks the fields read below, so the base style draws it.
    if (!bar) return QProxyStyle::drawComplexControl(control, option, painter, widget);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    QPainter& p = *painter;
    // The track: white and face grey in a checkerboard; a pressed page turns dark.
    p.fillRect(bar->rect, kFace);
    p.fillRect(bar->rect, QBrush(Qt::white, Qt::Dense4Pattern));
    // Black dots go over the track's white ones, only on the side of the thumb being pressed.
    for (SubControl page : {SC_ScrollBarSubPage, SC_ScrollBarAddPage})
      if (Pressed(bar, page))
        p.fillRect(subControlRect(control, bar, page, widget),
                   QBrush(Qt::black, Qt::Dense4Pattern));
    DrawArrowButton(p, subControlRect(control, bar, SC_ScrollBarSubLine, widget),
                    horizontal ? Qt::LeftArrow : Qt::UpArrow, Pressed(bar, SC_ScrollBarSubLine),
                    enabled && bar->maximum > bar->minimum);
    DrawArrowButton(p, subControlRect(control, bar, SC_ScrollBarAddLine, widget),
                    horizontal ? Qt::RightArrow : Qt::DownArrow, Pressed(bar, SC_ScrollBarAddLine),
                    enabled && bar->maximum > bar->minimum);
    // With nothing to scroll (minimum equal to maximum) there is no thumb, and both arrows are
    // grey.
    if (enabled && bar->maximum > bar->minimum)
      DrawButtonFace(p, subControlRect(control, bar, SC_ScrollBarSlider, widget), false);
    return;
  }
  if (control == CC_ComboBox) {
    const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (!box) return QProxyStyle::drawComplexControl(control, option, painter, widget);
    QPainter& p = *painter;
    const int u = Unit();
    // The field in its own face colour inside a two-ring sunken edge, the button at its right.
    p.fillRect(box->rect, box->palette.brush(QPalette::Base));
    // Sunken swaps the colours: the outer ring is grey at the top left and white at the bottom
    // right, the inner one black and face grey.
    DrawBevel(p, box->rect, u, true, Qt::white, QColor(128, 128, 128));
    DrawBevel(p, box->rect.adjusted(u, u, -u, -u), u, true, kFace, Qt::black);
    // The chosen item's text is not painted here: QComboBox draws it as a separate element, or its
    // line edit does.
    DrawArrowButton(p, subControlRect(control, box, SC_ComboBoxArrow, widget), Qt::DownArrow,
                    Pressed(box, SC_ComboBoxArrow), enabled);
    return;
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void UseClassicStyle() {
  // The application takes ownership of the style.
  QApplication::setStyle(new ClassicStyle);
}

}  // namespace qrv::shell
