// Writes every widget of every window, as built, to standard output: class, name, place,
// font, colours, texts, names for screen readers, keyboard focus and the tab order, and a hash
// of each window's picture. A change that only moves code leaves the output byte for byte the
// same: run it before and after, on the same base, and compare.
//   widget_dump [ZOOM...] > before.txt
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QKeyEvent>
#include <cstdio>
#include <string>

#include "formulas/panel.h"
#include "shell/about_window.h"
#include "shell/chart_window.h"
#include "shell/converser.h"
#include "shell/data_windows.h"
#include "shell/help_window.h"
#include "shell/panel_window.h"
#include "shell/plotter_window.h"
#include "shell/qt_host.h"
#include "shell/table_window.h"
#include "toolkit/toolkit.h"
#include "shell/mouse.h"
#include "support/parabolic_range.h"

namespace qrv::shell {
namespace {

// Keeps the low 24 bits and pads to six digits, so 0xff gives "0000ff" and anything in the top
// byte of a colour does not show.
QString Hex(Color c) {
  return QString::asprintf("%06x", unsigned(c) & 0xffffff);
}

// Reads the Active colour group whatever state the window is in, so the output does not depend on
// which window happens to be active.
QString Palette(const QWidget* w) {
  const QPalette& p = w->palette();
  QString out;
  for (QPalette::ColorRole r : {QPalette::Window, QPalette::WindowText, QPalette::Base,
                                QPalette::Text, QPalette::Button, QPalette::ButtonText,
                                QPalette::Highlight, QPalette::HighlightedText})
    out += p.color(QPalette::Active, r).name() + ' ';
  return out.trimmed();
}

// The tests are separate ifs, not a chain: a widget that passes several casts gets a part for
// each, and one that passes none gives an empty string.
QString Texts(const QWidget* w) {
  QStringList t;
  if (auto* l = qobject_cast<const QLabel*>(w)) t << "label=" + l->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w))
    t << "button=" + b->text() + (b->isCheckable() ? (b->isChecked() ? " [x]" : " [ ]") : "");
  if (auto* e = qobject_cast<const QLineEdit*>(w))
    t << "line=" + e->text() << QString("max=%1 ro=%2").arg(e->maxLength()).arg(e->isReadOnly());
  if (auto* c = qobject_cast<const QComboBox*>(w)) {
    QStringList items;
    for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
    // The index counts from 0 and is -1 when nothing is chosen: "combo[1]=a|b|c" means that b is
    // current.
    t << QString("combo[%1]=").arg(c->currentIndex()) + items.join('|');
  }
  if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) t << "plain=" + e->toPlainText();
  // Only a hash of the text is printed, so a difference tells that the text changed but not where.
  if (auto* e = qobject_cast<const QTextBrowser*>(w))
    t << "browser=" + QString::number(qHash(e->toPlainText()), 16);
  if (auto* s = qobject_cast<const QScrollBar*>(w))
    t << QString("bar=%1..%2@%3 step %4/%5")
             .arg(s->minimum())
             .arg(s->maximum())
             .arg(s->value())
             .arg(s->singleStep())
             .arg(s->pageStep());
  if (auto* p = qobject_cast<const Panel3D*>(w))
    t << "panel3d=" + p->Caption() + " face " + Hex(p->Face());
  if (auto* p = qobject_cast<const PushButton*>(w)) t << "push face " + Hex(p->Face());
  // qobject_cast cannot remove const, hence the const_cast; the canvas is only read here. The hash
  // is taken over the image's own memory, without copying it.
  if (auto* p = qobject_cast<PictureBox*>(const_cast<QWidget*>(w))) {
    const QImage& image = p->Canvas().Image();
    t << "picture back " + Hex(p->Canvas().BackColor()) + " fore " +
             Hex(p->Canvas().ForeColor()) + " " +
             QCryptographicHash::hash(QByteArrayView(image.constBits(), image.sizeInBytes()),
                                      QCryptographicHash::Md5)
                 .toHex();
  }
  // Line breaks are written out as visible \n and \r, so that a widget with a text of several
  // lines still takes one line of output.
  return t.join("; ").replace('\n', "\\n").replace('\r', "\\r");
}

void Line(const QString& s) {
  std::fputs(s.toUtf8().constData(), stdout);
  std::fputc('\n', stdout);
}

// Writes the widget first and then, by recursion, its children, each level indented by two more
// spaces. Positions of child widgets are relative to their parent, so moving a container changes
// its own line but not theirs.
void DumpWidget(const QWidget* w, int depth) {
  const QRect g = w->geometry();
  // The free texts go in with the last arg() call, which replaces its four markers in one pass: a
  // "%1" inside a tool tip is printed as it stands. Visibility is asked relative to the window.
  Line(QString(depth * 2, ' ') +
       QString("%1 \"%2\" %3,%4 %5x%6 %7%8 font(%9) pal(%10) focus %11 acc(\"%12\" \"%13\") "
               "tip(\"%14\") %15")
           .arg(w->metaObject()->className(), w->objectName())
           .arg(g.x())
           .arg(g.y())
           .arg(g.width())
           .arg(g.height())
           .arg(w->isVisibleTo(w->window()) ? "shown" : "hidden", w->isEnabled() ? "" : " off")
           .arg(w->font().toString(), Palette(w))
           .arg(int(w->focusPolicy()))
           .arg(w->accessibleName(), w->accessibleDescription(), w->toolTip(), Texts(w)));
  // A dialog can be a child object of another window. Such windows are skipped here, because
  // DumpWindow takes each window as a root of its own.
  for (const QObject* o : w->children())
    if (auto* c = qobject_cast<const QWidget*>(o); c && !c->isWindow()) DumpWidget(c, depth + 1);
}

void DumpWindow(const char* what, QWidget* window) {
  // Lets queued events run first, so that pending layout and focus changes are in the output.
  QApplication::processEvents();
  Line(QString("== %1: %2 \"%3\"").arg(what, window->metaObject()->className(),
                                        window->windowTitle()));
  DumpWidget(window, 0);
  QStringList order;
  const QWidget* w = window;
  // The focus chain is a ring, so the walk ends when it is back at the window. The limit of 500
  // counts listed widgets, not visited ones.
  do {
    // Tests one bit of the policy: StrongFocus and WheelFocus include TabFocus and are listed,
    // ClickFocus and NoFocus are not. Hidden widgets stay in the list with a mark.
    if (w->focusPolicy() & Qt::TabFocus)
      order << QString("%1\"%2\"%3")
                   .arg(w->metaObject()->className(),
                        w->accessibleName().isEmpty() ? w->objectName() : w->accessibleName(),
                        w->isVisibleTo(window) ? "" : " (hidden)");
    w = w->nextInFocusChain();
  } while (w && w != window && order.size() < 500);
  Line("tab order: " + order.join(" > "));
  // This is the focus of the whole application, so it can name a widget outside the window being
  // dumped.
  const QWidget* focus = QApplication::focusWidget();
  Line(QString("focus: %1 \"%2\"")
           .arg(focus ? focus->metaObject()->className() : "none",
                focus ? focus->accessibleName() : ""));
  // grab() renders the window with its child widgets into a pixmap, so the hash also catches
  // changes in painting that no property above shows.
  const QImage picture = window->grab().toImage();
  Line("picture: " +
       QCryptographicHash::hash(
           QByteArrayView(picture.constBits(), picture.sizeInBytes()), QCryptographicHash::Md5)
           .toHex());
}

// Prefers the name for screen readers and falls back on the object name; without any focus it
// gives "none".
QString FocusName() {
  const QWidget* w = QApplication::focusWidget();
  if (!w) return "none";
  return QString("%1 \"%2\"").arg(w->metaObject()->className(),
                                  w->accessibleName().isEmpty() ? w->objectName()
                                                                : w->accessibleName());
}

// sendEvent delivers straight to the target, whichever widget has the focus, and returns after the
// event is handled, so both events can live on the stack.
void Key(QWidget* target, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &press);
  QCoreApplication::sendEvent(target, &release);
}

// Where the keyboard focus goes after each of a run of clicks and keys that show no message.
void DumpFocusRun(PanelWindow& window) {
  // Each step starts with the focus away from the keypad, so that only the step brings it back.
  const auto step = [&window](const char* what, const std::function<void()>& act) {
    window.ParamText(6)->setFocus();
    act();
    QApplication::processEvents();
    // A window remembers its own focus widget even while another window is active. Printing both
    // shows where the focus will return to when a step has opened another window.
    const QWidget* own = window.focusWidget();
    Line(QString("focus after %1: %2, in the calculator %3")
             .arg(what, FocusName(),
                  own ? QString(own->metaObject()->className()) + " \"" + own->accessibleName() +
                            "\""
                      : QString("none")));
  };
  // The steps share one window and build on each other, so their order matters: Solve must come
  // once before a formula is chosen, and Learn before the key and Abort. Moving a step can change
  // the lines of those after it.
  step("a digit key", [&] { Click(window.Button(5)); });
  step("a key the keypad lacks, typed on key 3", [&] {
    window.Button(3)->setFocus();
    Key(window.Button(3), Qt::Key_Q, "q");
  });
  step("Solve with nothing chosen", [&] { Click(window.Solve()); });
  step("a formula chosen", [&] {
    // Setting the index from code does not send activated(), which Qt keeps for a choice by the
    // user, so the signal is emitted by hand.
    window.CalcList()->setCurrentIndex(8);
    emit window.CalcList()->activated(8);
  });
  step("an axis button", [&] { Click(window.AxisSelect(1)); });
  step("typing into a parameter", [&] {
    window.Param(0)->setFocus();
    Key(window.Param(0), Qt::Key_2, "2");
  });
  step("Solve", [&] { Click(window.Solve()); });
  step("Learn", [&] { Click(window.Learn()); });
  step("a key while learning", [&] { Click(window.Button(7)); });
  step("Abort", [&] { Click(window.Forget()); });
  step("Clear All", [&] { Click(window.ClearAll()); });
  step("Clear Entry", [&] { Click(window.ClearEntry()); });
  step("a base button", [&] { Click(window.NumBase(0)); });
  step("an angle unit", [&] { Click(window.AngleUnit(2)); });
  step("the notation", [&] { Click(window.Notation(0)); });
  step("Cut", [&] { Click(window.EditCut()); });
  step("Paste", [&] { Click(window.EditPaste()); });
  step("a store key", [&] { Click(window.StoreBank(2)); });
  step("a constant chosen", [&] {
    window.Memory()->setCurrentIndex(0);
    emit window.Memory()->activated(0);
  });
  step("Recall", [&] { Click(window.MemoryRecall()); });
  step("the M key", [&] { Click(window.MemSlot()); });
  step("the spin button up", [&] { Click(window.Spin1(), Qt::LeftButton, 0.5, 0.2); });
  step("the round box", [&] { Click(window.CurRound()); });
  step("Show Chart", [&] { Click(window.ShowChart()); });
  step("Show Table", [&] { Click(window.ShowTable()); });
}

// Builds a complete set of windows for one zoom and dumps them in turn. The zoom is set before any
// of them exists. Locals are destroyed in reverse order, so the temporary folder, host and panel
// outlive the windows that use them.
void DumpAtZoom(double zoom) {
  SetZoom(zoom);
  Line(QString("### zoom %1").arg(zoom));
  QTemporaryDir dir;
  DataFolders folders;
  folders.ProgramFolder = QRV_DATA_DIR;
  // Each run writes to a new, empty folder that is removed at the end, so files saved by an
  // earlier run cannot change the output.
  folders.WriteFolder = dir.path().toStdString();
  QtHost host;
  host.SetIconFile(folders.ShippedPath(kIconFileName));
  Panel panel(&host);
  PanelWindow window(panel);
  host.SetDialogParent(&window);
  host.RegisterWindow(WindowId::Panel, &window);
  DataWindows data(panel, host, window);
  window.show();
  // Qt reports no focus widget while none of the application's windows is active, and the focus
  // lines would then say "none".
  QApplication::setActiveWindow(&window);
  window.Load(folders);
  DumpWindow("main", &window);

  // The range is chosen on the panel itself, not through the window's widgets, so Mirror() follows
  // before the dump.
  test::ChooseParabolicOverBothAxes(panel);
  window.Mirror();
  DumpWindow("main with a range", &window);
  window.OnShowChart();
  DumpWindow("chart", &data.Chart());
  window.OnShowTable();
  DumpWindow("table", &data.Table());
  // The focus run starts with the main window active and these two out of the way; its last two
  // steps show them again, hence the second pair of calls below.
  data.Chart().hide();
  data.Table().hide();
  window.activateWindow();
  QApplication::setActiveWindow(&window);
  DumpFocusRun(window);
  data.Chart().hide();
  data.Table().hide();

  const PointerFigure pointer = ReadPointerFile(folders.ShippedPath(kPointerFileName));
  PlotterLauncher plotter(panel.Calc, pointer, host, folders);
  plotter.RegisterWith(host);
  DumpWindow("plotter", plotter.Open());
  plotter.Current()->close();
  QApplication::processEvents();

  AboutWindow* about = ShowAboutWindow(&window, &host);
  DumpWindow("about", about);
  about->close();

  for (const ConvRequest& r :
       {ConvRequest{"One line.", "", {"OK"}, false},
        ConvRequest{"A question\r\non two lines?", "Caption", {"Yes", "No", "Cancel"}, false},
        ConvRequest{"Name it:", "", {"OK", "Cancel"}, true},
        ConvRequest{"Five", "", {"1", "2", "3", "4", "5"}, false}}) {
    ConverserDialog dialog(r, host.IconFile(), &window);
    // show() returns at once, where exec() would wait for an answer that nobody gives. The dialog
    // is destroyed at the end of each pass.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    DumpWindow("message", &dialog);
  }
  // Without a picture: a long message that wraps, the wait for a held lock, a typed answer
  // under a caption.
  std::string longText;
  // Gives 40 times 26, or 1040 characters, with spaces to wrap at; the path added below has none.
  for (int i = 0; i < 40; ++i) longText += "a long message that wraps ";
  for (const ConvRequest& r :
       {ConvRequest{longText + "/a/very/long/path/without/any/space/in/it/at/all", "", {"OK"},
                    false},
        ConvRequest{"Waiting for the formula file", "Message", {"Stop waiting"}, false},
        ConvRequest{"Name it:", "Caption", {"OK", "Cancel"}, true}}) {
    ConverserDialog dialog(r, "", &window);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    DumpWindow("message without a picture", &dialog);
  }

  QWidget* help = OpenHelpWindow(&window);
  help->show();
  DumpWindow("help", help);
  help->close();
  QApplication::processEvents();
}

}  // namespace
}  // namespace qrv::shell

int main(int argc, char** argv) {
  // The platform is picked when QApplication is constructed, so this must come first. The
  // offscreen platform needs no display; a value already set by the caller is kept.
  if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  qrv::shell::UseClassicStyle();
  if (argc < 2) {
    qrv::shell::DumpAtZoom(1);
    qrv::shell::DumpAtZoom(1.5);
  }
  // Arguments replace the two default zooms: "widget_dump 2 1.25" dumps everything at 2, then at
  // 1.25, and nothing at 1.
  for (int i = 1; i < argc; ++i) qrv::shell::DumpAtZoom(std::atof(argv[i]));
  return 0;
}
