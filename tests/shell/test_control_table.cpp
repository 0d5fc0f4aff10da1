// A window's control table: each row becomes a control of its kind at its place in twips,
// scaled by the zoom, with its caption, colours and font, in the rows' order.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>

#include "toolkit/toolkit.h"

namespace qrv::shell {
namespace {

using K = ControlEntry::Kind;
// The values are positional: kind, key, left, top, width, height, caption, face colour, text
// colour, alignment, font, size, bold, italic and range. A row may stop early and leave the rest
// at their defaults. The bar's range {-100, 100, 10, 50, 5} is minimum, maximum, single step, page
// step and value, as the checks below read them back.
const ControlEntry kRows[] = {
    {K::Label, "Caption", 480, 0, 972, 252, "0 / 0", Rgb(0, 0, 64), Rgb(128, 255, 128),
     Qt::AlignRight, "Arial", 7.8, true, true},
    {K::TextBox, "Box", 720, 3720, 1092, 360, "", Rgb(128, 128, 128), Rgb(255, 255, 255)},
    {K::VScrollBar, "Bar", 240, 240, 252, 3000, "", 0, 0, Qt::AlignLeft, nullptr, 0, false, false,
     {-100, 100, 10, 50, 5}},
    {K::Push, "Push", 240, 3240, 260, 252, "C", 0, 0, Qt::AlignLeft, "Arial", 9.6, true},
    {K::Tab, "Tab", 1500, 3480, 1000, 180, "Distances", Rgb(64, 0, 0), Rgb(128, 128, 128),
     Qt::AlignHCenter, "Small Fonts", 6},
    {K::Picture, "Picture", 3720, 120, 4092, 4092},
    {K::Spin, "Spin", 120, 4320, 372, 372},
    {K::Grid, "Grid", 480, 1080, 6732, 4500},
};

TEST(ControlTable, EachRowBecomesItsControlAtItsPlaceScaledByTheZoom) {
  for (double zoom : {1.0, 1.5, 2.0}) {
    SCOPED_TRACE(zoom);
    // The zoom is shared state and must be set before the controls are built. The expected places
    // and fonts are worked out under the same zoom, so they follow it.
    SetZoom(zoom);
    // A new window for each zoom; as the parent it deletes its controls, so the pointers in made
    // are good only within this pass.
    QWidget window;
    const Controls made = BuildControls(&window, kRows);
    ASSERT_EQ(made.size(), std::size(kRows));
    for (const ControlEntry& row : kRows) {
      SCOPED_TRACE(row.Key);
      QWidget* w = made.at(row.Key);
      EXPECT_EQ(w->parentWidget(), &window);
      EXPECT_EQ(w->geometry(), TwipsRect(row.Left, row.Top, row.Width, row.Height));
      // A row without a font, such as the scroll bar, has nothing to compare here.
      if (row.Font) {
        const QFont want = MakeFont(row.Font, row.Size, row.Bold, row.Italic);
        // The font is compared part by part, in pixels, so the size includes whatever MakeFont
        // does with the zoom.
        EXPECT_EQ(w->font().families(), want.families());
        EXPECT_EQ(w->font().pixelSize(), want.pixelSize());
        EXPECT_EQ(w->font().bold(), row.Bold);
        EXPECT_EQ(w->font().italic(), row.Italic);
      }
    }
    auto* caption = qobject_cast<QLabel*>(made.at("Caption"));
    // qobject_cast gives null for a control of another class, so this checks the kind and also
    // guards the uses below.
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "0 / 0");
    // Tested as a flag, because the alignment may hold a vertical part too.
    EXPECT_TRUE(caption->alignment() & Qt::AlignRight);
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), QColor(128, 255, 128));
    EXPECT_EQ(caption->palette().color(QPalette::Window), QColor(0, 0, 64));
    // A label paints its Window colour only when it fills its background, so the face colour would
    // not show without this.
    EXPECT_TRUE(caption->autoFillBackground());
    auto* box = qobject_cast<QLineEdit*>(made.at("Box"));
    ASSERT_NE(box, nullptr);
    // A line edit paints with Base and Text where a label uses Window and WindowText, so the same
    // two columns of the table must land in other palette roles.
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(128, 128, 128));
    EXPECT_EQ(box->palette().color(QPalette::Text), QColor(255, 255, 255));
    auto* bar = qobject_cast<QScrollBar*>(made.at("Bar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->orientation(), Qt::Vertical);
    EXPECT_EQ(bar->minimum(), -100);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(bar->singleStep(), 10);
    EXPECT_EQ(bar->pageStep(), 50);
    EXPECT_EQ(bar->value(), 5);
    EXPECT_EQ(qobject_cast<PushButton*>(made.at("Push"))->text(), "C");
    auto* tab = qobject_cast<LabelButton*>(made.at("Tab"));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->text(), "Distances");
    EXPECT_TRUE(tab->alignment() & Qt::AlignHCenter);
    EXPECT_NE(qobject_cast<PictureBox*>(made.at("Picture")), nullptr);
    EXPECT_NE(qobject_cast<SpinButton*>(made.at("Spin")), nullptr);
    EXPECT_NE(qobject_cast<Grid*>(made.at("Grid")), nullptr);
    // The controls are the window's children in the rows' order (their order on the screen
    // and for Tab).
    QList<QWidget*> order = window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Only direct children are counted, so parts that a control such as the grid makes for itself
    // do not disturb the order. The size is checked first because the loop indexes the list.
    ASSERT_EQ(order.size(), static_cast<qsizetype>(std::size(kRows)));
    for (std::size_t i = 0; i < std::size(kRows); ++i)
      EXPECT_EQ(order[static_cast<qsizetype>(i)], made.at(kRows[i].Key)) << i;
  }
  // The zoom outlasts this test, so it is put back for those that follow in the same program.
  SetZoom(1);
}

// Rows that sit in an earlier row's panel, see-through and faced captions, the names a screen
// reader says, and a row not laid out.
TEST(ControlTable, RowsSitInTheirPanelAndCarryTheirSpokenNamesAndTips) {
  // Named fields let a row skip those it does not need, but must keep the order of their
  // declaration. The button names "Panel" as its container, and that row stands before it.
  const ControlEntry rows[] = {
      {.What = K::Caption, .Key = "Plain", .Left = 120, .Top = 100, .Width = 2000, .Height = 252,
       .Caption = "+ 5.00", .Text = Rgb(255, 255, 255), .Font = "Arial", .Size = 9.6,
       .Bold = true, .Underline = true},
      {K::Caption, "Faced", 120, 400, 2000, 252, "Title", Rgb(0, 0, 64), Rgb(255, 255, 0)},
      {K::Panel, "Panel", 360, 2280, 2000, 400, "", Rgb(0, 128, 0)},
      {.What = K::Button3D, .Key = "Button", .Left = 48, .Top = 48, .Width = 1908,
       .Height = 300, .Caption = "OK", .Face = Rgb(192, 0, 192), .Font = "Arial", .Size = 9.6,
       .In = "Panel", .Spoken = "confirm", .Tip = "Closes the window"},
      {.What = K::Image, .Key = "Image", .Left = 2880, .Top = 120, .Width = 2000,
       .Height = 2000, .Tip = "A picture"},
      // Not laid out: made, with the parent's font, and left where Qt puts a new control.
      {K::Line, "Line", 0, 0, 0, 0, "", Rgb(0, 0, 0), Rgb(0, 255, 0)},
  };
  for (double zoom : {1.0, 2.0}) {
    SCOPED_TRACE(zoom);
    SetZoom(zoom);
    QWidget window;
    const Controls made = BuildControls(&window, rows);
    auto* plain = qobject_cast<LabelButton*>(made.at("Plain"));
    ASSERT_NE(plain, nullptr);
    // The row gives a text colour but no face, so the window shows through; "Faced" gives both and
    // is filled.
    EXPECT_FALSE(plain->autoFillBackground());
    EXPECT_TRUE(plain->font().underline());
    EXPECT_EQ(plain->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    auto* faced = qobject_cast<LabelButton*>(made.at("Faced"));
    ASSERT_NE(faced, nullptr);
    EXPECT_TRUE(faced->autoFillBackground());
    EXPECT_FALSE(faced->font().underline());
    EXPECT_EQ(faced->palette().color(QPalette::Window), QColor(0, 0, 64));
    EXPECT_EQ(faced->palette().color(QPalette::WindowText), QColor(255, 255, 0));

    auto* panel = qobject_cast<Panel3D*>(made.at("Panel"));
    auto* button = qobject_cast<Button3D*>(made.at("Button"));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(panel->parentWidget(), &window);
    // As a child of the panel the button is placed from the panel's corner: it stays at 48, 48 and
    // does not become 408, 2328 in the window.
    EXPECT_EQ(button->parentWidget(), panel);
    // Its place is within the panel.
    EXPECT_EQ(button->geometry(), TwipsRect(48, 48, 1908, 300));
    EXPECT_EQ(button->text(), "OK");
    // The reader says "confirm" although the button shows "OK"; the spoken name takes the place of
    // the caption.
    EXPECT_EQ(button->accessibleName(), "confirm");
    EXPECT_EQ(button->toolTip(), "Closes the window");
    auto* image = qobject_cast<QLabel*>(made.at("Image"));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->hasScaledContents());
    EXPECT_EQ(image->toolTip(), "A picture");
    // A tip alone does not become a spoken name.
    EXPECT_TRUE(image->accessibleName().isEmpty());
    auto* line = qobject_cast<QLineEdit*>(made.at("Line"));
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->hasFrame());
    EXPECT_EQ(line->palette().color(QPalette::Text), QColor(0, 255, 0));
    // The row names no font, so the control keeps the one it inherits from the window.
    EXPECT_EQ(line->font(), window.font());
    // The row's size of 0 by 0 means no layout; applying it as a geometry would leave the control
    // empty.
    EXPECT_FALSE(line->size().isEmpty());
  }
  SetZoom(1);
}

}  // namespace
}  // namespace qrv::shell
