/*
 * Keeps the widgets of the table window in step with a TableData that the window shares with its
 * QrvTable logic. The grid's selection is copied into that data by TakeSelection, a click on a
 * spin button or the command strip runs a QrvTable handler through Handle, and Mirror then copies
 * the data back into the captions, spoken titles and grid. ShowTable takes the same way back after
 * a new range has been computed. Build has to come first in the constructor, because the title
 * canvases and the signal connections need its widgets.
 */
#include "shell/table_window.h"

#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTableWidget>

#include "datawin/range_eval.h"
#include "formulas/panel.h"
#include "shell/command_strip.h"
#include "toolkit/accessible.h"
#include "toolkit/control_table.h"
#include "toolkit/fonts.h"
#include "toolkit/geometry.h"
#include "toolkit/grid.h"
#include "toolkit/label_button.h"
#include "toolkit/picture_box.h"
#include "toolkit/spin_button.h"
#include "toolkit/style.h"
#include "toolkit/window_frame.h"

namespace qrv::shell {

namespace {

constexpr Color kTableBack = Rgb(0, 0, 64);
constexpr Color kTitleText = Rgb(255, 255, 0);

// The window's own icon: a small grid with a yellow header row and column.
QIcon TableIcon() {
  // Grid lines fall every 6 pixels, at 3, 9, 15, 21 and 27, so the 6 pixel header bands cover just
  // the first row and column of cells.
  QImage image(32, 32, QImage::Format_RGB32);
  image.fill(QColor(0, 0, 128));
  QPainter p(&image);
  p.fillRect(3, 3, 26, 26, QColor(0, 0, 64));
  p.fillRect(3, 3, 26, 6, QColor(128, 128, 0));
  p.fillRect(3, 3, 6, 26, QColor(128, 128, 0));
  p.setPen(QColor(192, 192, 192));
  for (int x = 3; x <= 29; x += 6) p.drawLine(x, 3, x, 29);
  for (int y = 3; y <= 29; y += 6) p.drawLine(3, y, 29, y);
  return QIcon(QPixmap::fromImage(image));
}

// The window's controls in their tab order; the command strip follows them.
using K = ControlEntry::Kind;
// Build looks these controls up by Key and casts each to the class that belongs to its Kind, so a
// key or kind changed here has to be changed there too.
const ControlEntry kTableControls[] = {
    {.What = K::Picture, .Key = "TableTitle", .Left = 960, .Top = 120, .Width = 5532,
     .Height = 492, .Spoken = "table title"},
    {.What = K::Picture, .Key = "XAxisName", .Left = 960, .Top = 720, .Width = 5292, .Height = 300,
     .Spoken = "x axis name"},
    {.What = K::Picture, .Key = "YAxisName", .Left = 120, .Top = 1320, .Width = 252,
     .Height = 4212, .Spoken = "y axis name"},
    {K::Grid, "WriteArea", 480, 1080, 6732, 4500},
    {K::Label, "NoRos", 480, 5660, 972, 200, "Rows", kTableBack, kTitleText, Qt::AlignRight,
     "Arial", 7.8, true},
    {.What = K::Spin, .Key = "RowSpin", .Left = 1560, .Top = 5640, .Width = 252, .Height = 264,
     .Spoken = "rows"},
    {K::Label, "NoCols", 1920, 5660, 1092, 204, "Columns", kTableBack, kTitleText, Qt::AlignRight,
     "Arial", 7.8, true},
    {.What = K::Spin, .Key = "ColumnSpin", .Left = 3120, .Top = 5640, .Width = 252, .Height = 264,
     .Spoken = "columns"},
};

}  // namespace

// The table, panel and host are held by reference, so all three have to outlive the window.
TableWindow::TableWindow(TableData& table, Panel& panel, Host& host, QWidget* parent)
    : QWidget(parent,
              FrameFlags(Qt::Window, Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                         Qt::WindowCloseButtonHint)),
      table_(table),
      panel_(panel),
      host_(host) {
  setObjectName("QrvTable");
  RefuseMaximise(this);
  setWindowTitle("Quorvance Table");
  setWindowIcon(TableIcon());
  setAutoFillBackground(true);
  QPalette pal = ClassicPalette();
  pal.setColor(QPalette::Window, ToQColor(kTableBack));
  setPalette(pal);
  // A sizable frame; the controls keep their places when it is resized.
  resize(TwipsRect(0, 0, 7452, 6336).size());
  move(Px(972), Px(1236));

  Build();
  // The table gets plain pointers to canvases that live in the picture boxes, so they can be set
  // only after Build and are cleared again in the destructor.
  table_.TableTitle = &tableTitle_->Canvas();
  table_.XAxisName = &xAxisName_->Canvas();
  table_.YAxisName = &yAxisName_->Canvas();
  logic_ = std::make_unique<QrvTable>(table_, panel_.Calc, host);

  connect(rowSpin_, &SpinButton::spinUp, this, [this] { Handle(&QrvTable::RowSpinUp); });
  connect(rowSpin_, &SpinButton::spinDown, this, [this] { Handle(&QrvTable::RowSpinDown); });
  connect(columnSpin_, &SpinButton::spinUp, this, [this] { Handle(&QrvTable::ColumnSpinUp); });
  connect(columnSpin_, &SpinButton::spinDown, this, [this] { Handle(&QrvTable::ColumnSpinDown); });
  connect(strip_, &CommandStrip::loadClicked, this, [this] { Handle(&QrvTable::TableLoadClick); });
  connect(strip_, &CommandStrip::saveClicked, this, [this] { Handle(&QrvTable::TableSaveClick); });
  connect(strip_, &CommandStrip::cutterClicked, this, [this] {
    // Mirror refills the grid with its signals blocked, so the selection last copied can lag
    // behind the grid's; taking it again here gives the handler the current one.
    TakeSelection();
    Handle(&QrvTable::CutterClick);
  });
  connect(strip_, &CommandStrip::prntClicked, this, [this] { Handle(&QrvTable::PrntClick); });
  connect(strip_, &CommandStrip::flipPanelClicked, this,
          [this] { Handle(&QrvTable::FlipPanelClick); });
  connect(writeArea_, &Grid::currentCellChanged, this, [this] { TakeSelection(); });
  connect(writeArea_, &Grid::selectionChanged, this, [this] { TakeSelection(); });

  Mirror();
}

TableWindow::~TableWindow() {
  // The table outlives the window; its title pictures do not.
  table_.TableTitle = table_.XAxisName = table_.YAxisName = nullptr;
}

void TableWindow::Build() {
  const Controls c = BuildControls(this, kTableControls);
  for (const auto& [key, control] : c) control->setObjectName(QString::fromStdString(key));
  const auto title = [&c](const char* key) {
    auto* box = static_cast<PictureBox*>(c.at(key));
    QImageCanvas& canvas = box->Canvas();
    canvas.Resize(box->size());
    canvas.SetFont(FontSettings{"Lucida Sans", 7.8, true});
    canvas.SetForeColor(kTitleText);
    canvas.SetBackColor(kTableBack);
    // A picture box with no role set is announced as a graphic; these three hold text.
    SetAccessibleRole(box, QAccessible::StaticText);
    return box;
  };
  tableTitle_ = title("TableTitle");
  xAxisName_ = title("XAxisName");
  yAxisName_ = title("YAxisName");
  writeArea_ = static_cast<Grid*>(c.at("WriteArea"));
  noRos_ = static_cast<QLabel*>(c.at("NoRos"));
  rowSpin_ = static_cast<SpinButton*>(c.at("RowSpin"));
  noCols_ = static_cast<QLabel*>(c.at("NoCols"));
  columnSpin_ = static_cast<SpinButton*>(c.at("ColumnSpin"));

  QTableWidget* t = writeArea_->Table();
  SetFont(t, "Arial", 7.8, true);
  t->horizontalHeader()->setFont(MakeFont("Arial", 7.8, true));
  t->verticalHeader()->setFont(MakeFont("Arial", 7.8, true));
  // The style sheet repeats kTableBack as #000040 (blue 64 is hex 40), so the two have to be
  // changed together.
  t->setStyleSheet(
      "QTableWidget { background-color: #000040; color: #FFFFFF; gridline-color: #808080;"
      " selection-background-color: #FFFFFF; selection-color: #000040; border: 1px solid "
      "#808080; }"
      "QHeaderView::section { background-color: #000040; color: #FFFFFF;"
      " border: 0px; border-right: 1px solid #808080; border-bottom: 1px solid #808080;"
      " padding: 0px 2px; }"
      "QTableCornerButton::section { background-color: #000040; border: 0px;"
      " border-right: 1px solid #808080; border-bottom: 1px solid #808080; }");
  // A text wider than its column is cut at the edge, not shortened with an ellipsis.
  t->setTextElideMode(Qt::ElideNone);
  t->horizontalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
  t->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);

  strip_ = new CommandStrip(this, kTableStripLefts, kTableStripTop);
  strip_->LoadButton()->setObjectName("TableLoad");
  strip_->SaveButton()->setObjectName("TableSave");
  strip_->FlipPanel()->setObjectName("FlipPanel");
  strip_->Cutter()->setObjectName("Cutter");
  strip_->Prnt()->setObjectName("Prnt");

  Describe(t, "table");
}

// Takes the handler as a member pointer so that every connection shares the same ending: without
// the Mirror call, what the handler changed in the table would not reach the widgets.
void TableWindow::Handle(void (QrvTable::*handler)()) {
  ((*logic_).*handler)();
  Mirror();
}

// Copies from the grid to the table, the opposite direction to Mirror. QrvTable is given the table
// data and not the grid, so a selection has to be stored there before a handler can use it.
void TableWindow::TakeSelection() {
  table_.Row = writeArea_->Row();
  table_.Col = writeArea_->Col();
  table_.SelStartRow = writeArea_->SelStartRow();
  table_.SelEndRow = writeArea_->SelEndRow();
  table_.SelStartCol = writeArea_->SelStartCol();
  table_.SelEndCol = writeArea_->SelEndCol();
}

void TableWindow::ShowTable() {
  // The qrv:: is needed, as plain ShowTable would find this method and not the function that fills
  // the table.
  const RangeShown shown = qrv::ShowTable(panel_.Chosen(), table_);
  // Shown before the grid takes the cells, as it scrolls to the current cell only when visible.
  ShowRangeWindows(host_, WindowId::Table, shown);
  Mirror();
}

void TableWindow::Mirror() {
  noCols_->setText(QString::fromStdString(table_.NoColsCaption));
  noRos_->setText(QString::fromStdString(table_.NoRosCaption));
  // This sets the text given to screen readers, not the drawn picture; it is kept up to date even
  // when the grid below is left alone.
  SetShownText(tableTitle_, QString::fromStdString(table_.TableTitleText).trimmed());
  SetShownText(xAxisName_, QString::fromStdString(table_.XAxisTitle).trimmed());
  SetShownText(yAxisName_, QString::fromStdString(table_.YAxisTitle).trimmed());
  // The grid is refilled only when the table's version number differs from the one last shown.
  // Otherwise the method stops here, which saves the work and leaves the user's scroll position
  // and selection as they are.
  if (shownVersion_ == table_.Version) return;
  shownVersion_ = table_.Version;
  QTableWidget* t = writeArea_->Table();
  // Painting is held back until the refill is complete, so half-filled states are not seen; every
  // way out from here on has to turn it on again.
  t->setUpdatesEnabled(false);
  // Resizing the grid and moving its current cell would otherwise call TakeSelection and overwrite
  // table_.Row and table_.Col before SetCurrent below has read them.
  const QSignalBlocker block(writeArea_);
  writeArea_->SetRows(table_.Rows());
  writeArea_->SetCols(table_.Cols());
  for (int r = 0; r < table_.Rows(); ++r)
    for (int c = 0; c < table_.Cols(); ++c) {
      const std::string& text = table_.Cell(r, c);
      // Writes only the cells whose text differs, so a small change in a large table touches few
      // cells.
      if (writeArea_->Text(r, c) != text) writeArea_->SetText(r, c, text);
    }
  // ColWidths is indexed directly, so it needs an entry for each of the table's columns.
  for (int c = 0; c < table_.Cols(); ++c)
    writeArea_->SetColWidth(c, table_.ColWidths[static_cast<std::size_t>(c)]);
  // Comes after the row and column counts are set, since the current cell may lie outside the old
  // size.
  writeArea_->SetCurrent(table_.Row, table_.Col);
  // A new table is seen from its first cells, wherever the current cell ended up.
  t->scrollToTop();
  t->horizontalScrollBar()->setValue(0);
  t->setUpdatesEnabled(true);
}

}  // namespace qrv::shell
