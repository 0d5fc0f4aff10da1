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

PictureBox* TitleBox(QWidget* parent, const char* name, double left, double top, double width,
                     double height) {
  auto* box = new PictureBox(parent);
  box->setObjectName(name);
  Place(box, left, top, width, height);
  QImageCanvas& c = box->Canvas();
  c.Resize(TwipsRect(0, 0, width, height).size());
  c.SetFont(FontSettings{"Lucida Sans", 7.8, true});
  c.SetForeColor(kTitleText);
  c.SetBackColor(kTableBack);
  return box;
}

QLabel* CountLabel(QWidget* parent, const char* name, const char* caption, double left, double top,
                   double width, double height) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignRight | Qt::AlignTop);
  label->setMargin(0);
  SetColors(label, kTableBack, kTitleText);
  SetFont(label, "Arial", 7.8, true);
  Place(label, left, top, width, height);
  return label;
}

}  // namespace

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
  tableTitle_ = TitleBox(this, "TableTitle", 960, 120, 5532, 492);
  xAxisName_ = TitleBox(this, "XAxisName", 960, 720, 5292, 300);
  yAxisName_ = TitleBox(this, "YAxisName", 120, 1320, 252, 4212);

  writeArea_ = new Grid(this);
  writeArea_->setObjectName("WriteArea");
  Place(writeArea_, 480, 1080, 6732, 4500);
  QTableWidget* t = writeArea_->Table();
  SetFont(t, "Arial", 7.8, true);
  t->horizontalHeader()->setFont(MakeFont("Arial", 7.8, true));
  t->verticalHeader()->setFont(MakeFont("Arial", 7.8, true));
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

  noRos_ = CountLabel(this, "NoRos", "Rows", 480, 5660, 972, 200);
  rowSpin_ = new SpinButton(Qt::Vertical, this);
  rowSpin_->setObjectName("RowSpin");
  Place(rowSpin_, 1560, 5640, 252, 264);
  noCols_ = CountLabel(this, "NoCols", "Columns", 1920, 5660, 1092, 204);
  columnSpin_ = new SpinButton(Qt::Vertical, this);
  columnSpin_->setObjectName("ColumnSpin");
  Place(columnSpin_, 3120, 5640, 252, 264);

  strip_ = new CommandStrip(this, kTableStripLefts, kTableStripTop);
  strip_->LoadButton()->setObjectName("TableLoad");
  strip_->SaveButton()->setObjectName("TableSave");
  strip_->FlipPanel()->setObjectName("FlipPanel");
  strip_->Cutter()->setObjectName("Cutter");
  strip_->Prnt()->setObjectName("Prnt");

  Describe(t, "table");
  Describe(tableTitle_, "table title");
  Describe(xAxisName_, "x axis name");
  Describe(yAxisName_, "y axis name");
  for (PictureBox* title : {tableTitle_, xAxisName_, yAxisName_})
    SetAccessibleRole(title, QAccessible::StaticText);
  Describe(rowSpin_, "rows");
  Describe(columnSpin_, "columns");
}

void TableWindow::Handle(void (QrvTable::*handler)()) {
  ((*logic_).*handler)();
  Mirror();
}

void TableWindow::TakeSelection() {
  table_.Row = writeArea_->Row();
  table_.Col = writeArea_->Col();
  table_.SelStartRow = writeArea_->SelStartRow();
  table_.SelEndRow = writeArea_->SelEndRow();
  table_.SelStartCol = writeArea_->SelStartCol();
  table_.SelEndCol = writeArea_->SelEndCol();
}

void TableWindow::ShowTable() {
  const RangeShown shown = qrv::ShowTable(panel_.Chosen(), table_);
  // Shown before the grid takes the cells, as it scrolls to the current cell only when visible.
  ShowRangeWindows(host_, WindowId::Table, shown);
  Mirror();
}

void TableWindow::Mirror() {
  noCols_->setText(QString::fromStdString(table_.NoColsCaption));
  noRos_->setText(QString::fromStdString(table_.NoRosCaption));
  SetShownText(tableTitle_, QString::fromStdString(table_.TableTitleText).trimmed());
  SetShownText(xAxisName_, QString::fromStdString(table_.XAxisTitle).trimmed());
  SetShownText(yAxisName_, QString::fromStdString(table_.YAxisTitle).trimmed());
  if (shownVersion_ == table_.Version) return;
  shownVersion_ = table_.Version;
  QTableWidget* t = writeArea_->Table();
  t->setUpdatesEnabled(false);
  const QSignalBlocker block(writeArea_);
  writeArea_->SetRows(table_.Rows());
  writeArea_->SetCols(table_.Cols());
  for (int r = 0; r < table_.Rows(); ++r)
    for (int c = 0; c < table_.Cols(); ++c) {
      const std::string& text = table_.Cell(r, c);
      if (writeArea_->Text(r, c) != text) writeArea_->SetText(r, c, text);
    }
  for (int c = 0; c < table_.Cols(); ++c)
    writeArea_->SetColWidth(c, table_.ColWidths[static_cast<std::size_t>(c)]);
  writeArea_->SetCurrent(table_.Row, table_.Col);
  // A new table is seen from its first cells, wherever the current cell ended up.
  t->scrollToTop();
  t->horizontalScrollBar()->setValue(0);
  t->setUpdatesEnabled(true);
}

}  // namespace qrv::shell
