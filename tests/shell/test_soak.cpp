// A soak of every window: a seeded monkey sends random clicks, key presses, mouse moves, drags,
// wheel turns and typed texts to whatever is on the screen (the main window, the chart, table
// and plotter windows, the about window and the message dialogs), and after each event checks
// that the program still answers and that no invariant broke. A small count runs in the test
// suite; scripts/soak.sh runs 20,000 events. QRV_SOAK_EVENTS and QRV_SOAK_SEED choose them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/atomic_file.h"
#include "datawin/qrv_table.h"
#include "datawin/table_data.h"
#include "formulas/builtins.h"
#include "formulas/constants_file.h"
#include "formulas/formula_file.h"
#include "formulas/panel.h"
#include "shell/about_window.h"
#include "shell/chart_window.h"
#include "shell/converser.h"
#include "shell/data_windows.h"
#include "shell/panel_window.h"
#include "shell/plotter_window.h"
#include "shell/qt_host.h"
#include "shell/table_window.h"
#include "toolkit/toolkit.h"

namespace qrv::shell {
namespace {

int EnvInt(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

bool HasWord(const std::string& text) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (const char* w : {"error", "nan", "inf"}) {
    if (lower.find(w) != std::string::npos) return true;
  }
  return false;
}

// Texts a user might type or another program might leave on the clipboard.
const std::vector<std::string> kTexts = {"",           "0",      "1",         "-1",
                                         "2.5",        "1E+300", "-1E-300",   "$(12.50)",
                                         "abc",        "x",      "Radius",    "12,5",
                                         "  7  ",      ".",      "-",         "1e400",
                                         "0.0001",     "99999",  "3.1415927", "\xc3\xa9t\xc3\xa9",
                                         "E",          "Error",  "(",         "1/3",
                                         "FFFF",       "101",    "one two",   std::string(40, '9'),
                                         "\"quoted\"", "a,b"};

// The host of the windowed program with its dialogs answered by the monkey: the message
// dialog answers a random field (now and then through the real dialog, clicked at random),
// the file dialogs choose one of a few prepared names or are cancelled, the clipboard and the
// printer are its own. Showing and hiding windows is the program's own.
class SoakHost : public QtHost {
 public:
  std::mt19937* Random = nullptr;
  std::vector<std::string> FileChoices;  // "" = cancelled
  std::string Clipboard;
  bool PastedWord = false;  // a pasted text held "Error", "nan" or "inf"
  std::vector<std::string> Broken;
  int Conversations = 0, RealDialogs = 0, FileDialogs = 0, Prints = 0;
  std::function<void(QWidget*)> Poke;  // one random event into a dialog

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(*Random); }

  ConvAnswer Converse(const ConvRequest& request) override {
    ++Conversations;
    const int buttons = static_cast<int>(request.Buttons.size());
    if (buttons < 1 || buttons > 5)
      Broken.push_back("a message with " + std::to_string(buttons) + " answers");
    if (request.Caption != kMessageCaption)
      Broken.push_back("a message titled \"" + request.Caption + "\"");
    if (request.Message.empty()) Broken.push_back("an empty message");
    if (buttons < 1) return {};
    if (Pick(8) == 0 && Poke) return RealDialog(request);
    ConvAnswer a;
    a.Choice = Pick(buttons);
    if (request.WantsText) a.Text = kTexts[Pick(static_cast<int>(kTexts.size()))];
    return a;
  }
  std::string AskOpenFile(const FileDialogSettings& settings) override {
    return ChooseFile(settings);
  }
  std::string AskSaveFile(const FileDialogSettings& settings) override {
    return ChooseFile(settings);
  }
  void SetClipboardText(const std::string& text) override { Clipboard = text; }
  std::string ClipboardText() override {
    PastedWord = PastedWord || HasWord(Clipboard);
    return Clipboard;
  }
  void SetClipboardPicture(Canvas&) override {}
  bool PrintWindow(WindowId) override {
    ++Prints;
    return Pick(2) == 0;
  }
  bool PrintPage(const std::vector<PrintItem>&) override {
    ++Prints;
    return Pick(2) == 0;
  }

 private:
  ConvAnswer RealDialog(const ConvRequest& request) {
    ++RealDialogs;
    ConverserDialog dialog(request, IconFile());
    dialog.show();
    for (int i = Pick(6); i > 0 && dialog.isVisible(); --i) {
      Poke(&dialog);
      QCoreApplication::processEvents();
    }
    if (dialog.isVisible()) dialog.FeedbackClick(Pick(static_cast<int>(request.Buttons.size())));
    ConvAnswer a = dialog.Answer();
    if (a.Choice < 0 || a.Choice >= static_cast<int>(request.Buttons.size()))
      Broken.push_back("the dialog answered field " + std::to_string(a.Choice));
    return a;
  }
  std::string ChooseFile(const FileDialogSettings& settings) {
    ++FileDialogs;
    if (settings.Title.empty()) Broken.push_back("a file dialog without a title");
    return FileChoices[static_cast<std::size_t>(Pick(static_cast<int>(FileChoices.size())))];
  }
};

// The whole program as the start-up wires it, on a data folder of its own.
struct Program {
  QTemporaryDir dir;
  DataFolders folders;
  SoakHost host;
  std::unique_ptr<Panel> panel;
  std::unique_ptr<PanelWindow> window;
  std::unique_ptr<DataWindows> data;
  PointerFigure pointer;
  std::unique_ptr<PlotterLauncher> plotter;
  int offSwitches = 0;

  explicit Program(std::mt19937& random) {
    SetZoom(1);
    folders.ProgramFolder = QRV_DATA_DIR;
    folders.WriteFolder = dir.path().toStdString();
    const std::string f = folders.WriteFolder + "/";
    // A file that is no table at all, for Load to meet now and then.
    std::ofstream(f + "junk.qvt", std::ios::binary)
        << "\"T\"\r\n\"x\"\r\n\"y\"\r\n99999\r\n-1\r\n\x01\x02";
    host.Random = &random;
    host.FileChoices = {"",
                        "",
                        f + "a.qvt",
                        f + "b.qvt",
                        f + "a.csv",
                        f + "junk.qvt",
                        f + "missing.qvt",
                        f + "p.bmp",
                        f + "q.bmp",
                        "/nonexistent-folder/x.qvt",
                        f + "junk.qvt.bmp"};
    host.SetIconFile(folders.ShippedPath(kIconFileName));
    panel = std::make_unique<Panel>(&host);
    window = std::make_unique<PanelWindow>(*panel);
    host.SetDialogParent(window.get());
    host.RegisterWindow(WindowId::Panel, window.get());
    window->OnOffSwitch = [this] { ++offSwitches; };
    window->OnShowAbout = [this] { ShowAboutWindow(window.get(), &host); };
    data = std::make_unique<DataWindows>(*panel, host, *window);
    pointer = ReadPointerFile(folders.ShippedPath(kPointerFileName));
    plotter = std::make_unique<PlotterLauncher>(panel->Calc, pointer, host, folders);
    plotter->RegisterWith(host);
    window->OnShowPlotter = [this] { plotter->Open(); };
    window->show();
    window->Load(folders);
  }
  ~Program() {
    // Windows the monkey opened and the program had not yet closed.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (qobject_cast<AboutWindow*>(w)) delete w;
    }
    plotter.reset();
    data.reset();
    window.reset();
    panel.reset();
  }
};

// Stops a run that no longer comes back from an event (a modal loop nobody answers, a hang),
// naming the last events, instead of letting the test time out without a word.
class Watchdog {
 public:
  explicit Watchdog(const std::deque<std::string>& log) : log_(log) {
    thread_ = std::thread([this] {
      while (!stop_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        if (Now() - beat_.load() > 60000) {
          std::fprintf(stderr, "The program stopped answering. The last events:\n");
          for (const auto& e : log_) std::fprintf(stderr, "  %s\n", e.c_str());
          std::abort();
        }
      }
    });
  }
  ~Watchdog() {
    stop_ = true;
    thread_.join();
  }
  void Beat() { beat_ = Now(); }

 private:
  static long long Now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  const std::deque<std::string>& log_;
  std::atomic<bool> stop_{false};
  std::atomic<long long> beat_{Now()};
  std::thread thread_;
};

class Monkey {
 public:
  Monkey(std::mt19937& random, Program& program) : random_(random), program_(program) {
    program_.host.Poke = [this](QWidget* dialog) { EventInto(dialog, "dialog"); };
  }

  std::deque<std::string> Log;
  std::map<std::string, int> PerWindow;  // events sent into each kind of window

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  // One random event somewhere on the screen.
  void Step() {
    std::vector<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible()) windows.push_back(w);
    }
    if (windows.empty()) return;
    // The list of windows comes in no fixed order; sorted, the same seed makes the same run.
    std::sort(windows.begin(), windows.end(), [](QWidget* a, QWidget* b) {
      return std::make_pair(std::string(a->metaObject()->className()), a->windowTitle()) <
             std::make_pair(std::string(b->metaObject()->className()), b->windowTitle());
    });
    if (Pick(30) == 0) {
      // Straight to one of the other windows, as a user goes there to work in it.
      PanelWindow& w = *program_.window;
      QWidget* buttons[] = {w.ShowChart(), w.ShowTable(), w.ShowPlotter(), w.ShowAbout()};
      QPointer<QWidget> b = buttons[Pick(4)];
      const QPointF at(b->width() / 2.0, b->height() / 2.0);
      Note("open with " + Name(b));
      Mouse(b, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
      Mouse(b, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
      return;
    }
    // The main window is where most of the work is; other windows get their share.
    QWidget* window =
        Pick(2) == 0 || windows.size() == 1
            ? windows[static_cast<std::size_t>(Pick(static_cast<int>(windows.size())))]
            : program_.window.get();
    if (!window->isVisible()) window = windows.front();
    if (Pick(40) == 0) {
      // The window manager: activate another window, or close one.
      if (Pick(4) == 0) {
        Note("close " + Name(window));
        window->close();
      } else {
        Note("activate " + Name(window));
        window->raise();
        window->activateWindow();
        QApplication::setActiveWindow(window);
      }
      return;
    }
    EventInto(window, Name(window));
  }

  void EventInto(QWidget* window, const std::string& where) {
    ++PerWindow[window->metaObject()->className()];
    std::vector<QWidget*> widgets{window};
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (w->isVisible()) widgets.push_back(w);
    }
    QPointer<QWidget> target =
        widgets[static_cast<std::size_t>(Pick(static_cast<int>(widgets.size())))];
    const int kind = Pick(100);
    if (kind < 40) {
      Click(target, where, kind < 34 ? Qt::LeftButton : Qt::RightButton);
    } else if (kind < 45) {
      DoubleClick(target, where);
    } else if (kind < 57) {
      Move(target, where);
    } else if (kind < 62) {
      Drag(target, where);
    } else if (kind < 80) {
      Key(where);
    } else if (kind < 95) {
      TypeText(window, where);
    } else {
      Wheel(target, where);
    }
  }

 private:
  void Note(const std::string& what) {
    Log.push_back(what);
    if (Log.size() > 25) Log.pop_front();
  }
  static std::string Name(QObject* o) {
    std::string n = o->metaObject()->className();
    if (!o->objectName().isEmpty()) n += " " + o->objectName().toStdString();
    if (auto* b = qobject_cast<QAbstractButton*>(o); b && !b->text().isEmpty())
      n += " \"" + b->text().toStdString() + "\"";
    return n;
  }
  QPointF Somewhere(QWidget* w) {
    return QPointF(std::uniform_real_distribution<double>(0, std::max(1, w->width()))(random_),
                   std::uniform_real_distribution<double>(0, std::max(1, w->height()))(random_));
  }
  void Mouse(QPointer<QWidget>& w, QEvent::Type type, QPointF at, Qt::MouseButton button,
             Qt::MouseButtons buttons) {
    if (!w) return;
    QMouseEvent e(type, at, w->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
  }
  void Click(QPointer<QWidget> w, const std::string& where, Qt::MouseButton button) {
    const QPointF at = Somewhere(w);
    Note(where + ": click " + Name(w) + (button == Qt::RightButton ? " (right)" : ""));
    Mouse(w, QEvent::MouseButtonPress, at, button, button);
    Mouse(w, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
  }
  void DoubleClick(QPointer<QWidget> w, const std::string& where) {
    const QPointF at = Somewhere(w);
    Note(where + ": double click " + Name(w));
    Mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    Mouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    Mouse(w, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    Mouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  }
  void Move(QPointer<QWidget> w, const std::string& where) {
    Note(where + ": move over " + Name(w));
    for (int i = 1 + Pick(4); i > 0; --i) {
      Mouse(w, QEvent::MouseMove, Somewhere(w), Qt::NoButton, Qt::NoButton);
    }
  }
  void Drag(QPointer<QWidget> w, const std::string& where) {
    Note(where + ": drag on " + Name(w));
    const Qt::MouseButton b = Pick(4) == 0 ? Qt::RightButton : Qt::LeftButton;
    Mouse(w, QEvent::MouseButtonPress, Somewhere(w), b, b);
    for (int i = 1 + Pick(5); i > 0 && w; --i)
      Mouse(w, QEvent::MouseMove, Somewhere(w), Qt::NoButton, b);
    if (w) Mouse(w, QEvent::MouseButtonRelease, Somewhere(w), b, Qt::NoButton);
  }
  void Wheel(QPointer<QWidget> w, const std::string& where) {
    Note(where + ": wheel on " + Name(w));
    const QPointF at = Somewhere(w);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, Pick(2) ? 120 : -120), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
  }
  void SendKey(int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QPointer<QWidget> target = QApplication::focusWidget();
    if (!target) target = QApplication::activeWindow();
    if (!target) target = program_.window.get();
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(target, &press);
    if (!target) return;
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(target, &release);
  }
  void Key(const std::string& where) {
    static const std::string kChars = "0123456789.+-*/=cC()ABCDEFabcdefxX %^!e,$";
    static const int kEditingKeys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Backspace,
                                   Qt::Key_Delete, Qt::Key_Tab,   Qt::Key_Left,   Qt::Key_Right,
                                   Qt::Key_Up,     Qt::Key_Down,  Qt::Key_Home,   Qt::Key_End,
                                   Qt::Key_PageUp, Qt::Key_F1,    Qt::Key_Space};
    if (Pick(3) == 0) {
      const int k = kEditingKeys[Pick(static_cast<int>(std::size(kEditingKeys)))];
      Note(where + ": key " + std::to_string(k));
      QString text;
      if (k == Qt::Key_Return || k == Qt::Key_Enter) text = "\r";
      if (k == Qt::Key_Backspace) text = "\b";
      if (k == Qt::Key_Escape) text = QString(QChar(27));
      if (k == Qt::Key_Tab) text = "\t";
      if (k == Qt::Key_Space) text = " ";
      SendKey(k, text, Pick(10) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
    } else {
      const char c = kChars[static_cast<std::size_t>(Pick(static_cast<int>(kChars.size())))];
      Note(where + ": key '" + std::string(1, c) + "'");
      SendKey(QChar(c).toUpper().unicode(), QString(QChar(c)));
    }
  }
  // A text typed into one of the text boxes of the window, as the keyboard delivers it.
  void TypeText(QWidget* window, const std::string& where) {
    std::vector<QWidget*> boxes;
    for (QWidget* w : window->findChildren<QWidget*>()) {
      if (w->isVisible() && w->isEnabled() &&
          (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)))
        boxes.push_back(w);
    }
    if (boxes.empty()) return Key(where);
    QPointer<QWidget> box = boxes[static_cast<std::size_t>(Pick(static_cast<int>(boxes.size())))];
    const std::string& text =
        kTexts[static_cast<std::size_t>(Pick(static_cast<int>(kTexts.size())))];
    Note(where + ": type \"" + text + "\" into " + Name(box));
    box->setFocus(Qt::MouseFocusReason);
    if (Pick(2) == 0) SendKey(Qt::Key_A, "a", Qt::ControlModifier);  // select everything first
    for (int i = Pick(3); i > 0; --i) SendKey(Qt::Key_Backspace, "\b");
    for (QChar c : QString::fromStdString(text)) {
      if (!box) return;
      SendKey(c.toUpper().unicode(), QString(c));
    }
    if (Pick(3) == 0) SendKey(Qt::Key_Return, "\r");
  }

  std::mt19937& random_;
  Program& program_;
};

// The checks made after every event. Each has a name; a run goes on past a broken one (once
// it is noted, that check is left out) so that one run shows every kind of break it meets.
class Checks {
 public:
  std::set<std::string> Off;                                // checks already broken in this run
  std::vector<std::pair<std::string, std::string>> Broken;  // name, what was seen

  void Expect(const char* name, bool ok, const std::function<std::string()>& what) {
    if (ok || Off.count(name)) return;
    Off.insert(name);
    Broken.emplace_back(name, what());
  }
};

void CheckInvariants(Program& p, Checks& c) {
  Panel& panel = *p.panel;
  Calculator& calc = panel.Calc;
  PanelWindow& w = *p.window;
  auto text = [](const std::string& s) { return std::function<std::string()>([s] { return s; }); };

  // The formula list starts with the twelve built-ins, then the learned formulas.
  bool builtins = panel.CalcListItems.size() >= static_cast<std::size_t>(kBuiltinCount);
  for (int n = 1; builtins && n <= kBuiltinCount; ++n) {
    builtins = panel.CalcListItems[static_cast<std::size_t>(n - 1)] == BuiltinListText(n) &&
               w.CalcList()->itemText(n - 1).toStdString() == BuiltinListText(n);
  }
  c.Expect("built-ins", builtins, text("the formula list does not start with the built-ins"));
  c.Expect("formula count",
           panel.CalcListItems.size() == kBuiltinCount + panel.Learned.size() &&
               panel.UserFormulaCount == static_cast<int>(panel.Learned.size()),
           [&] {
             return "the formula list holds " + std::to_string(panel.CalcListItems.size()) +
                    " entries for " + std::to_string(panel.Learned.size()) + " learned formulas";
           });
  c.Expect("list box", w.CalcList()->count() == static_cast<int>(panel.CalcListItems.size()),
           text("the list box shows another number of formulas"));
  c.Expect("memory box", w.Memory()->count() == panel.ConstantCount(),
           text("the memory box shows another number of constants"));
  c.Expect("constant count", panel.ConstantCount() <= kMaxConstants, text("too many constants"));

  // The bay has seven rows, each shown as it is held.
  for (int k = 0; k < 7; ++k) {
    const auto i = static_cast<std::size_t>(k);
    const bool there =
        w.Param(k) && w.ParamTo(k) && w.ParamText(k) && w.AxisSelect(k) && w.StoreBank(k);
    c.Expect("bay rows", there, text("bay row " + std::to_string(k + 1) + " is missing"));
    if (!there) continue;
    c.Expect("bay texts",
             w.Param(k)->text().toStdString() == calc.Bay.Param(i) &&
                 w.ParamTo(k)->text().toStdString() == calc.Bay.ParamTo(i) &&
                 w.ParamText(k)->text().toStdString() == calc.Bay.ParamText(i),
             text("bay row " + std::to_string(k + 1) + " shows other texts than it holds"));
    const std::string& axis = calc.Bay.AxisCaption(i);
    c.Expect("axis captions", axis == "---" || axis == "x >>" || axis == "y >>",
             text("axis button " + std::to_string(k + 1) + " reads \"" + axis + "\""));
  }
  c.Expect("axis marks",
           calc.Bay.XAxisParam() >= -1 && calc.Bay.XAxisParam() <= 6 &&
               calc.Bay.YAxisParam() >= -1 && calc.Bay.YAxisParam() <= 6,
           text("an axis mark points outside the bay"));

  // The keypad shows what the calculator enables.
  for (int i = 0; i < kKeyCount; ++i) {
    c.Expect("keys enabled",
             w.Button(i)->isEnabled() == calc.KeyEnabled[static_cast<std::size_t>(i)],
             text("key " + std::to_string(i) + " is shown in another enabled state"));
  }

  // The readout shows "Error" exactly while the error flag is set (while the display is quiet,
  // after the DMS key until Clear All, it is not redrawn at all).
  c.Expect(
      "readout error",
      calc.QuietMode || p.host.PastedWord || calc.ErrorShown == (calc.LastReadoutText == "Error"),
      [&] {
        return "the readout shows \"" + calc.LastReadoutText + "\" with the error flag " +
               (calc.ErrorShown ? "set" : "clear") + " (entry \"" + calc.EntryText + "\")";
      });
  c.Expect("calculator state",
           calc.ParenDepth >= 0 && calc.ParenDepth <= kMaxParenDepth && static_cast<int>(calc.NumBaseIndex) >= 0 &&
               static_cast<int>(calc.NumBaseIndex) <= 3,
           text("parentheses or number base out of range"));

  // What memory holds is on the disk, unless the last save failed (and said so).
  if (!panel.ConstantWriteFailed) {
    auto bytes = ReadWholeFile(panel.ConstantFilePath);
    auto onDisk = bytes ? DecodeConstantsFile(*bytes) : std::nullopt;
    c.Expect("constants file", onDisk && *onDisk == panel.Constants, [&] {
      const std::size_t n = bytes ? std::min<std::size_t>(bytes->size(), 60) : 0;
      return "the constants file holds " +
             (onDisk ? std::to_string(onDisk->size()) : std::string("no")) + " constants, memory " +
             std::to_string(panel.Constants.size()) + "; the file ends \"" +
             (bytes ? bytes->substr(bytes->size() - n) : "") + "\"";
    });
  }
  if (!panel.FormulaWriteFailed && !panel.LearnMode) {
    const FormulaFileRead read = ReadFormulaFile(panel.FormulaFilePath);
    c.Expect("formula file", !read.Damaged && read.Formulas == panel.Learned, [&] {
      std::string odd;
      for (const FormulaRecord& f : panel.Learned) {
        for (int k = 0; k < 7; ++k) {
          if (!std::isfinite(f.FromValues[static_cast<std::size_t>(k)]) ||
              !std::isfinite(f.ToValues[static_cast<std::size_t>(k)]))
            odd = "; \"" + TrimRight(f.Name) + "\" holds a value that is not finite";
        }
      }
      return "the formula file holds " + std::to_string(read.Formulas.size()) +
             " formulas, memory " + std::to_string(panel.Learned.size()) +
             (read.Damaged ? " (damaged)" : "") + odd;
    });
  }

  // The table's counts agree with its grid, and the window shows that grid.
  const TableData& t = p.data->Data();
  c.Expect("table counts",
           t.Rows() >= 1 && t.Cols() >= 1 && t.TableRows == t.Rows() - 1 &&
               t.TableColumns == t.Cols() - 1,
           [&] {
             return "the table's counts (" + std::to_string(t.TableColumns) + " x " +
                    std::to_string(t.TableRows) + ") disagree with its grid (" +
                    std::to_string(t.Cols()) + " x " + std::to_string(t.Rows()) + ")";
           });
  // Until the table is first shown there is no window to show it.
  TableWindow* tw = p.data->BuiltTable();
  c.Expect("table grid",
           !tw || (tw->WriteArea()->Rows() == t.Rows() && tw->WriteArea()->Cols() == t.Cols()),
           text("the table window shows another grid size"));

  // At most one plotter; no message dialog left open.
  int plotters = 0;
  bool dialogOpen = false;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (qobject_cast<PlotterWindow*>(top) && top->isVisible()) ++plotters;
    if (qobject_cast<ConverserDialog*>(top) && top->isVisible()) dialogOpen = true;
  }
  c.Expect("one plotter", plotters <= 1, text(std::to_string(plotters) + " plotter windows"));

  // The open plotter's scale is usable and its controls show what its logic holds.
  if (PlotterWindow* pw = p.plotter->Current(); pw && pw->isVisible()) {
    const Plotter& pl = pw->Logic();
    c.Expect("plotter scale",
             pl.State.UnitScale >= 1 && std::isfinite(pl.State.MagFactor) &&
                 pl.State.MagFactor > 0 && std::isfinite(pl.UnitLength()) &&
                 static_cast<int>(pl.State.PlotMode) >= 0 &&
                 static_cast<int>(pl.State.PlotMode) <= 2,
             [&] {
               return "the plotter's scale is " + std::to_string(pl.State.UnitScale) + " x " +
                      std::to_string(pl.State.MagFactor) + " in mode " +
                      std::to_string(static_cast<int>(pl.State.PlotMode));
             });
    c.Expect("plotter bars",
             pw->XSlideBar()->value() == pl.XSlide && pw->YSlideBar()->value() == pl.YSlide &&
                 pw->MagnificationBar()->value() == pl.Magnification,
             [&] {
               return "the plotter's bars show " + std::to_string(pw->XSlideBar()->value()) + ", " +
                      std::to_string(pw->YSlideBar()->value()) + ", " +
                      std::to_string(pw->MagnificationBar()->value()) + " for " +
                      std::to_string(pl.XSlide) + ", " + std::to_string(pl.YSlide) + ", " +
                      std::to_string(pl.Magnification);
             });
    c.Expect("plotter boxes",
             pw->CurAngleBox()->text().toStdString() == pl.CurAngle.Text &&
                 pw->CurRadiusBox()->text().toStdString() == pl.CurRadius.Text &&
                 pw->PolarXBox()->text().toStdString() == pl.PolarX.Text &&
                 pw->PolarYBox()->text().toStdString() == pl.PolarY.Text,
             text("the plotter's coordinate boxes show other texts than it holds"));
  }
  c.Expect("dialog closed", !dialogOpen, text("a message dialog stayed open"));
  c.Expect("dialog requests", p.host.Broken.empty(),
           [&] { return p.host.Broken.empty() ? std::string() : p.host.Broken.front(); });
}

// The event loop still turns: a timer posted now fires within a few seconds.
bool Responsive() {
  bool fired = false;
  QTimer::singleShot(0, [&fired] { fired = true; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!fired && std::chrono::steady_clock::now() < deadline) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return fired;
}

// Runs `events` random events of `seed`, checking the invariants after each event from event
// `checkFrom` on (the events before it still run, in the same way, to reach the same state).
// Returns what broke, "" when nothing did.
std::string RunSoak(int seed, int events, int checkFrom, bool trace) {
  std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
  Program program(random);
  if (!Responsive()) return "no answer at the start";
  Checks checks;
  CheckInvariants(program, checks);
  if (!checks.Broken.empty()) return "at the start: " + checks.Broken.front().second;
  Monkey monkey(random, program);
  Watchdog watchdog(monkey.Log);

  std::string report;
  for (int i = 1; i <= events; ++i) {
    // Now and then another program leaves something on the clipboard.
    if (monkey.Pick(50) == 0)
      program.host.Clipboard =
          kTexts[static_cast<std::size_t>(monkey.Pick(static_cast<int>(kTexts.size())))];
    monkey.Step();
    watchdog.Beat();
    if (trace) {
      const Calculator& c = program.panel->Calc;
      std::printf("%d %s | entry \"%s\" readout \"%s\" error %d\n", i, monkey.Log.back().c_str(),
                  c.EntryText.c_str(), c.LastReadoutText.c_str(), c.ErrorShown);
    }
    if (!Responsive())
      return report + "\nno answer after event " + std::to_string(i) + ": " + monkey.Log.back();
    if (i < checkFrom) continue;
    const std::size_t before = checks.Broken.size();
    CheckInvariants(program, checks);
    for (std::size_t b = before; b < checks.Broken.size(); ++b) {
      report += "\nafter event " + std::to_string(i) + " of seed " + std::to_string(seed) + ": " +
                checks.Broken[b].second + "\n  the last events:";
      for (const auto& e : monkey.Log) report += "\n    " + e;
    }
  }
  for (const auto& [name, count] : monkey.PerWindow)
    std::printf("  %s: %d events\n", name.c_str(), count);
  std::printf(
      "soak: %d events, seed %d: %d messages (%d through the real dialog), %d file "
      "dialogs, %d prints, %d off switches\n",
      events, seed, program.host.Conversations, program.host.RealDialogs, program.host.FileDialogs,
      program.host.Prints, program.offSwitches);
  return report;
}

TEST(Soak, RandomEventsOnEveryWindowKeepTheInvariants) {
  const int events = EnvInt("QRV_SOAK_EVENTS", 400);
  const int seed = EnvInt("QRV_SOAK_SEED", 4);
  const bool trace = EnvInt("QRV_SOAK_TRACE", 0) != 0;  // every event and the display after it
  const std::string report = RunSoak(seed, events, 1, trace);
  EXPECT_TRUE(report.empty()) << report;
  RecordProperty("events", events);
}

// Seeds of the long soak that once broke an invariant, checked from the event before the
// break for a few hundred events.
struct SoakRegression {
  int Seed;
  int FirstChecked;
  const char* What;
};

void PrintTo(const SoakRegression& r, std::ostream* os) {
  *os << "seed " << r.Seed << " (" << r.What << ")";
}

class SoakRegressions : public ::testing::TestWithParam<SoakRegression> {};

TEST_P(SoakRegressions, KeepTheInvariants) {
  const SoakRegression& r = GetParam();
  const std::string report = RunSoak(r.Seed, r.FirstChecked + 300, r.FirstChecked, false);
  EXPECT_TRUE(report.empty()) << report;
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, SoakRegressions,
    ::testing::Values(SoakRegression{406, 1132, "Error recalled in base 2 after the degrees view"},
                      SoakRegression{716, 4550, "Error recalled in base 16"},
                      SoakRegression{147, 17835, "Error recalled in another base"}));

}  // namespace
}  // namespace qrv::shell
