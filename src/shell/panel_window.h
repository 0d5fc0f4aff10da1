// The main window: the calculator's keypad, display, mode selectors, parameter bay, memory
// block and formula controls, laid out in twips. Every event goes to the handler of the same name
// in the window's logic (Panel and its Calculator); the window then mirrors their state.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "formulas/panel.h"

class QMenu;
class QLineEdit;
class QPlainTextEdit;

namespace qrv::shell {

struct ControlRow;
class Button3D;
class Check3D;
class ChoiceList;
class LabelButton;
class Option3D;
class Panel3D;
class PictureBox;
class PushButton;
class SpinButton;

class PanelWindow : public QWidget {
  Q_OBJECT
 public:
  explicit PanelWindow(Panel& panel, QWidget* parent = nullptr);
  ~PanelWindow() override;

  // The window's load handler: the logic's start-up (formula list, start values, data files),
  // then the mirror and the focus on key 17. Call it once the window is shown.
  void Load(const DataFolders& folders);
  // Copies the logic's state into the widgets.
  void Mirror();

  // The off switch ends the program; tests replace it.
  std::function<void()> OnOffSwitch;
  // The windows opened from here (wired by the start-up).
  std::function<void()> OnShowChart, OnShowTable, OnShowPlotter, OnShowAbout;

  Panel& Logic() { return panel_; }
  Calculator& Calc() { return calc_; }

  // The controls, by their names.
  PushButton* Button(int index) { return keys_[index]; }
  Option3D* Notation(int index) { return notation_[index]; }
  Option3D* AngleUnit(int index) { return angleUnit_[index]; }
  Button3D* NumBase(int index) { return numBase_[index]; }
  Check3D* CurRound() { return curRound_; }
  LabelButton* ActiveBase() { return activeBase_; }
  PictureBox* Readout() { return readout_; }
  PictureBox* Indicator() { return indicator_; }
  QPlainTextEdit* FormulaHistory() { return formulaHistory_; }
  QLineEdit* Param(int k) { return param_[k]; }
  QLineEdit* ParamTo(int k) { return paramTo_[k]; }
  QLineEdit* ParamText(int k) { return paramText_[k]; }
  PushButton* StoreBank(int k) { return storeBank_[k]; }
  PushButton* AxisSelect(int k) { return axisSelect_[k]; }
  Button3D* ClearAll() { return clearAll_; }
  Button3D* ClearEntry() { return clearEntry_; }
  Panel3D* OffSwitch() { return offSwitch_; }
  Panel3D* PanelMinimize() { return panelMinimize_; }
  ChoiceList* CalcList() { return calcList_; }
  ChoiceList* Memory() { return memory_; }
  QLineEdit* MemoryValue() { return memoryValue_; }
  Button3D* MemSlot() { return memSlot_; }
  SpinButton* Spin1() { return spin1_; }
  PushButton* EditCut() { return editCut_; }
  PushButton* EditPaste() { return editPaste_; }
  PushButton* MemoryAdd() { return memoryAdd_; }
  PushButton* MemoryDelete() { return memoryDelete_; }
  PushButton* MemoryRecall() { return memoryRecall_; }
  PushButton* Solve() { return solve_; }
  Button3D* Learn() { return learn_; }
  Button3D* Forget() { return forget_; }
  Panel3D* LearnBack() { return learnBack_; }
  Panel3D* ForgetBack() { return forgetBack_; }
  PushButton* ShowChart() { return showChart_; }
  PushButton* ShowTable() { return showTable_; }
  PushButton* ShowPlotter() { return showPlotter_; }
  Button3D* ShowAbout() { return showAbout_; }

  // The focus rule: key 17 takes the keyboard focus.
  void FocusEquals();
  // F1: the tour and the keyboard in a read-only window.
  void ShowHelp();
  // The Solve button's context menu as it would open now (the caller shows or deletes it), and
  // opening it at a point on the screen.
  QMenu* SolveMenu();
  void ShowSolveMenu(const QPoint& global);
  // The FORMULA list's context menu (the formula as text) in the same way, and its Edit...,
  // which opens the editor of the chosen formula's text.
  QMenu* FormulaMenu();
  void ShowFormulaMenu(const QPoint& global);
  void EditFormula();
  QWidget* FormulaEditorWindow() { return editor_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void closeEvent(QCloseEvent*) override;
  bool event(QEvent*) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The window is built from its control tables (panel_window.cpp), row by row.
  void Build();
  QWidget* MakeControl(const ControlRow& row, QWidget* parent, int number = 0);
  void BuildBay(Panel3D* bay);
  void BuildKeypad();
  void Finish();  // what the rows do not say
  void OrderTabStops();
  // Where a row's control goes: a member, or a member array's element (a fixed one, or the
  // bay row's).
  template <auto Member>
  static void Put(PanelWindow& w, int, QWidget* made) {
    w.*Member = static_cast<std::remove_reference_t<decltype(w.*Member)>>(made);
  }
  template <auto Member, int Index = -1>
  static void PutAt(PanelWindow& w, int row, QWidget* made) {
    auto& cells = w.*Member;
    using Cell = typename std::remove_reference_t<decltype(cells)>::value_type;
    cells[static_cast<std::size_t>(Index >= 0 ? Index : row)] = static_cast<Cell>(made);
  }
  void Wire();
  // Runs a handler of the calculator or of the panel's logic with the event's values, then
  // mirrors the state it left.
  template <class Logic, class... Params, class... Values>
  void Handle(void (Logic::*handler)(Params...), Values... values) {
    // Called through a plain pointer: GCC 12 with the sanitizers warns of an uninitialised
    // temporary when the member pointer is applied to the reference member itself.
    calc_.BackToEquals = false;
    Guarded([&] {
      Logic* logic;
      if constexpr (std::is_same_v<Logic, Calculator>)
        logic = &calc_;
      else
        logic = &panel_;
      (logic->*handler)(values...);
    });
    // The focus rule, where the handler's outcome asks for it; a message the handler showed
    // has had the focus and given it back by now.
    if (calc_.BackToEquals) FocusEquals();
    Mirror();
  }
  void Guarded(const std::function<void()>& handler);  // handler(), any exception told
  void AxisKeyPressed(int k, QKeyEvent* e);
  // The keypad's key-press handler: the key map, the characters it leaves free, and Space,
  // which presses the focused key.
  void KeyPressed(PushButton* key, QKeyEvent* e);
  void AddShortcuts();
  void AddAccelerators();
  void WireSolveMenu();
  void WireFormulaMenu();
  void MirrorSpoken();
  // Tells a reader what changed that it would not hear otherwise: a result, an axis mark, a
  // recording begun or saved, a constant added.
  void AnnounceChanges(const QString& display, const QString& status);
  void DrawIndicator();
  void MirrorLists();

  Panel& panel_;
  Calculator& calc_;
  // The looks of Learn and Forget when the window was built, and whether learn mode has
  // changed them since.
  ButtonLook startLearnLook_, startForgetLook_;
  bool looksTaken_ = false;
  // The control a mouse button went down on while the window was not active.
  QPointer<QWidget> pressedWhileInactive_;

  std::array<PushButton*, kKeyCount> keys_{};
  std::array<Option3D*, 2> notation_{};
  std::array<Option3D*, 3> angleUnit_{};
  std::array<Button3D*, 4> numBase_{};
  Check3D* curRound_ = nullptr;
  LabelButton* activeBase_ = nullptr;
  PictureBox* readout_ = nullptr;
  PictureBox* indicator_ = nullptr;
  QPlainTextEdit* formulaHistory_ = nullptr;
  std::array<QLineEdit*, kBaySize> param_{}, paramTo_{}, paramText_{};
  std::array<PushButton*, kBaySize> storeBank_{}, axisSelect_{};
  Button3D *clearAll_ = nullptr, *clearEntry_ = nullptr;
  PushButton* backspace_ = nullptr;
  Panel3D *offSwitch_ = nullptr, *panelMinimize_ = nullptr;
  ChoiceList *calcList_ = nullptr, *memory_ = nullptr;
  QLineEdit* memoryValue_ = nullptr;
  Button3D* memSlot_ = nullptr;
  SpinButton* spin1_ = nullptr;
  PushButton *memoryAdd_ = nullptr, *memoryDelete_ = nullptr, *memoryRecall_ = nullptr;
  PushButton *editCut_ = nullptr, *editPaste_ = nullptr, *solve_ = nullptr;
  Button3D *learn_ = nullptr, *forget_ = nullptr;
  Panel3D *learnBack_ = nullptr, *forgetBack_ = nullptr;
  PushButton *showChart_ = nullptr, *showTable_ = nullptr, *showPlotter_ = nullptr;
  Button3D* showAbout_ = nullptr;
  std::array<Panel3D*, 4> keyPanels_{};  // digit, operator, function keys, the bay

  // What the indicator shows now, to redraw it only on a change.
  std::string drawnIndicator_ = "\x01";
  Color drawnIndicatorBack_ = 0xFFFFFFFF;
  // The items the lists show now.
  std::vector<std::string> shownFormulas_, shownConstants_;
  QPointer<QWidget> help_;
  // What a reader was last told of; nothing is told until it is known.
  struct Spoken {
    bool Known = false;
    QString Display;
    bool LearnMode = false;
    std::size_t Formulas = 0, Constants = 0;
    std::array<AxisMark, kBaySize> Axes{};
  };
  Spoken spoken_;
  QPointer<QWidget> editor_;
};

}  // namespace qrv::shell
