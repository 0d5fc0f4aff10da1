// Under a dark desktop palette the windows keep the colours of their layouts: a field whose face
// the layout fixes never takes its text colour (or anything else) from the desktop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <set>

#include "formulas/panel.h"
#include "shell/converser.h"
#include "shell/panel_window.h"
#include "shell/table_window.h"
#include "toolkit/toolkit.h"
#include "support/scripted_host.h"

namespace qrv::shell {
namespace {

// What a dark desktop theme gives the application: light text on dark faces.
QPalette DarkPalette() {
  QPalette pal;
  const QColor dark(35, 35, 40), darker(20, 20, 25), light(230, 230, 230);
  pal.setColor(QPalette::Window, dark);
  pal.setColor(QPalette::WindowText, light);
  pal.setColor(QPalette::Base, darker);
  pal.setColor(QPalette::AlternateBase, dark);
  pal.setColor(QPalette::Text, light);
  pal.setColor(QPalette::Button, dark);
  pal.setColor(QPalette::ButtonText, light);
  pal.setColor(QPalette::Highlight, QColor(60, 120, 200));
  pal.setColor(QPalette::HighlightedText, Qt::white);
  pal.setColor(QPalette::Light, QColor(70, 70, 80));
  pal.setColor(QPalette::Mid, QColor(50, 50, 55));
  pal.setColor(QPalette::Dark, QColor(10, 10, 10));
  return pal;
}

class DarkPaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetZoom(1);
    saved = QApplication::palette();
    QApplication::setPalette(DarkPalette());
  }
  void TearDown() override { QApplication::setPalette(saved); }
  QPalette saved;
};

struct FieldColours {
  const char* Name;
  QWidget* Widget;
  QColor Face, Text;
};

void ExpectColours(const std::vector<FieldColours>& fields) {
  for (const FieldColours& f : fields) {
    const QPalette pal = f.Widget->palette();
    EXPECT_EQ(pal.color(QPalette::Base), f.Face) << f.Name;
    EXPECT_EQ(pal.color(QPalette::Text), f.Text) << f.Name;
  }
}

// The colours a widget paints, inside its frame.
std::set<QRgb> Painted(QWidget* w) {
  const QImage image = w->grab().toImage();
  std::set<QRgb> colours;
  for (int y = 3; y < image.height() - 3; ++y)
    for (int x = 3; x < image.width() - 3; ++x) colours.insert(image.pixel(x, y) & 0xFFFFFF);
  return colours;
}

TEST_F(DarkPaletteTest, MainWindowFieldsKeepTheirLayoutColours) {
  QTemporaryDir dir;
  DataFolders folders;
  folders.ProgramFolder = QRV_DATA_DIR;
  folders.WriteFolder = dir.path().toStdString();
  qrv::test::ScriptedHost host;
  Panel panel(&host);
  PanelWindow window(panel);
  window.Load(folders);
  window.show();
  const QColor white(255, 255, 255), black(0, 0, 0);
  ExpectColours({
      {"Param", window.Param(0), QColor(0, 255, 255), black},
      {"ParamTo", window.ParamTo(0), QColor(255, 255, 0), black},
      {"ParamText", window.ParamText(0), white, QColor(0, 0, 0xC0)},
      {"CalcList", window.CalcList(), QColor(0, 0x80, 0x80), black},
      {"Memory", window.Memory(), QColor(0x80, 0x80, 0x80), white},
      // Fields the layout leaves at the system colours take the classic ones.
      {"MemoryValue", window.MemoryValue(), white, black},
      {"FormulaHistory", window.FormulaHistory(), white, black},
  });

  // What is drawn: "1" in black on cyan has no red in any pixel; white text would.
  window.Param(0)->setText("1");
  const std::set<QRgb> param = Painted(window.Param(0));
  EXPECT_EQ(std::count_if(param.begin(), param.end(), [](QRgb c) { return qRed(c) > 0; }), 0);
  // The name field is white with dark blue text, not a dark face.
  window.ParamText(0)->setText("Radius");
  EXPECT_TRUE(Painted(window.ParamText(0)).count(qRgb(255, 255, 255) & 0xFFFFFF));
  // A key paints its own face and caption.
  const std::set<QRgb> key = Painted(window.Button(17));
  EXPECT_TRUE(key.count(QColor(0, 0, 0x40).rgb() & 0xFFFFFF)) << "the key's face";
}

TEST_F(DarkPaletteTest, TableGridAndMessageDialogKeepTheirColours) {
  QTemporaryDir dir;
  qrv::test::ScriptedHost host;
  Panel panel(&host);
  DataFolders f;
  f.ProgramFolder = f.WriteFolder = dir.path().toStdString();
  panel.Load(f);
  TableData table;
  TableWindow window(table, panel, host);
  window.show();
  // The grid is dark blue with white figures, its scroll bars classic grey.
  QTableWidget* grid = window.WriteArea()->Table();
  window.WriteArea()->SetText(1, 1, "8");
  grid->clearSelection();
  grid->setCurrentCell(-1, -1);
  const QRect cell = grid->visualItemRect(grid->item(0, 0));
  const QImage viewport = grid->viewport()->grab().toImage();
  EXPECT_EQ(viewport.pixelColor(cell.left() + 2, cell.center().y()), QColor(0, 0, 0x40));
  ASSERT_TRUE(grid->verticalScrollBar()->isVisible());
  const std::set<QRgb> bar = Painted(grid->verticalScrollBar());
  EXPECT_TRUE(bar.count(qRgb(192, 192, 192) & 0xFFFFFF));
  EXPECT_FALSE(bar.count(qRgb(35, 35, 40) & 0xFFFFFF));

  ConvRequest r;
  r.Message = "Name of the formula?";
  r.Buttons = {"OK"};
  r.WantsText = true;
  ConverserDialog dialog(r, "");
  ExpectColours({{"Response", dialog.Response(), QColor(0, 0, 0), QColor(0, 255, 0)}});
}

}  // namespace
}  // namespace qrv::shell
