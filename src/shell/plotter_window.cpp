/*
 * Puts the widgets of the plotting board around a Plotter object that holds the state and does the
 * work. The constructor builds the controls, hands their canvases to the logic, connects the
 * signals, loads, and copies the result to the screen. From then on a user event goes through
 * Handle, which runs one method of the logic and then Sync, which writes the logic's state back
 * into the controls; typed text is stored in the logic at once and acted on later. Closing sets a
 * flag that stops further handling, and the window then deletes itself. PlotterLauncher keeps hold
 * of the window and makes a new one when none is left.
 */
#include "shell/plotter_window.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <algorithm>
#include <cmath>
#include <utility>

#include "shell/command_strip.h"
#include "shell/qt_host.h"
#include "toolkit/fonts.h"
#include "toolkit/toolkit.h"

namespace qrv::shell {

namespace {

constexpr Color kBlack = Rgb(0, 0, 0);
constexpr Color kWhite = Rgb(255, 255, 255);
// Drawn twice as fine as the screen pictures, for zooms that make the compass box larger.
constexpr const char* kSharpCompassPicture = "nc3hi.bmp";

// All three palette roles must match before the work is skipped. Base is among them because a line
// edit paints its field with Base, not Window.
void SetLook(QWidget* w, Color back, Color text) {
  QPalette pal = w->palette();
  if (pal.color(QPalette::Window) == ToQColor(back) &&
      pal.color(QPalette::WindowText) == ToQColor(text) &&
      pal.color(QPalette::Base) == ToQColor(back))
    return;
  SetColors(w, back, text);
}

void SetText(QLabel* label, const std::string& text) {
  const QString t = QString::fromStdString(text);
  if (label->text() != t) label->setText(t);
}

// The scale caption writes 1440 / UnitScale with all its digits ("1 inch = 13.9805825242718
// measurement units"), wider than its label at most scales: its right-aligned text lost "1 inch"
// off the left edge. Such a caption is drawn in a smaller size until it fits.
void SetFittedText(QLabel* label, const std::string& text, const char* face, double points) {
  const QString t = QString::fromStdString(text);
  // The same text keeps the font already fitted to it, so the fit is not worked out again on each
  // Sync. It also means a change of the label's width alone would not refit the caption.
  if (label->text() == t) return;
  // Back to full size first: a short caption that follows a long one would otherwise keep the
  // small font.
  SetFont(label, face, points, true);
  // Tries 7.6, 7.4 and so on when points is 7.8, measuring with the font just set, and gives up
  // near 4 points. A text still too wide there is shown at the last size tried.
  for (double size = points - 0.2;
       size >= 4 && label->fontMetrics().horizontalAdvance(t) > label->width(); size -= 0.2)
    SetFont(label, face, size, true);
  label->setText(t);
}

void SetBox(QLineEdit* box, const TextBoxState& state, Color text) {
  const QString t = QString::fromStdString(state.Text);
  // An unchanged text is left alone so that the cursor does not jump while the user types. A
  // changed one goes in through setText, which does not emit textEdited, so it is not sent back to
  // the logic as if typed.
  if (box->text() != t) {
    box->setText(t);
    box->setCursorPosition(0);  // a long number shows its first digits
  }
  SetLook(box, state.BackColor, text);
}

}  // namespace

// The order of the steps matters: Build makes the canvases that the logic takes, and Connect makes
// slots that use the logic. On destruction logic_ goes before unit_, being declared after it, and
// both go before the child widgets, which the QWidget base deletes last.
PlotterWindow::PlotterWindow(const Calculator& calc, const PointerFigure& figure, Host& host,
                             const DataFolders& folders, QWidget* parent)
    : QWidget(parent, FrameFlags(Qt::Window,
                                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                     Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)),
      unit_(std::make_unique<SharedAngleUnit<Calculator>>(calc)) {
  // The window must therefore live on the heap. PlotterLauncher sees the deletion because its
  // QPointer turns null.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Quorvance Plotter"));
  setAutoFillBackground(true);
  QPalette pal = ClassicPalette();
  pal.setColor(QPalette::Window, ToQColor(kBlack));
  setPalette(pal);
  setFixedSize(TwipsRect(0, 0, 7860, 5628).size());
  RefuseMaximise(this);
  move(Px(1164), Px(1344));

  Build();
  logic_ = std::make_unique<Plotter>(*unit_, host, plotArea_->Canvas(), compass_->Canvas(),
                                     scaler_->Canvas());
  logic_->SetPointerFigure(figure.Angle, figure.Radius);
  logic_->TwipsPerPixel = GridDotTwips(Zoom());
  // The lamp can change in the middle of a handler, while Sync runs only after the handler has
  // returned. This callback brings the lamp up to date by itself.
  logic_->StandbyChanged = [this] {
    SetLook(standby_, logic_->Standby.Back, logic_->Standby.Fore);
    PlaceStandby();
    // repaint paints at once; update would wait for the event loop, which does not run until the
    // handler ends.
    standby_->repaint();
  };
  // Comes after logic_ is made: the slots for typed text use it without the null test that Handle
  // has.
  Connect();

  // The window load: the compass picture first, then the rest in the logic's order.
  LoadCompassPicture(folders);
  // Called directly and not through Handle, so what it sets reaches the controls only with the
  // Sync that follows.
  logic_->Load("");
  Sync();
  // No text box holds the focus at first, so that leaving one is always the user's doing.
  center_->setFocus(Qt::OtherFocusReason);
}

PlotterWindow::~PlotterWindow() = default;

QImageCanvas& PlotterWindow::PlotAreaCanvas() {
  return plotArea_->Canvas();
}
QImageCanvas& PlotterWindow::CompassCanvas() {
  return compass_->Canvas();
}
QImageCanvas& PlotterWindow::ScalerCanvas() {
  return scaler_->Canvas();
}

// Takes the keys of the control table, for the captions that Build has entered in captions_. An
// unknown name gives null and adds no entry to the map.
QLabel* PlotterWindow::Caption(const std::string& name) const {
  auto it = captions_.find(name);
  return it == captions_.end() ? nullptr : it->second;
}

namespace {

// The plotter's controls in the order they are made, which is their tab order.
using K = ControlEntry::Kind;
constexpr Qt::Alignment kLeft = Qt::AlignLeft, kRight = Qt::AlignRight, kCentre = Qt::AlignHCenter;
constexpr Color kGreenText = Rgb(128, 255, 128), kGrey = Rgb(128, 128, 128);
// Positions and sizes are in twips, and neighbours are meant to meet: the plot area starts at 240
// and is 3000 high, so XSlide and the Center button start at 3240. The ruler ends at 4320 + 350 =
// 4670 while the captions below it start at 4644, which is the overlap Build settles by stacking.
// Build finds each control it keeps by its Key, so a renamed key must be changed there too.
const ControlEntry kPlotterControls[] = {
    {K::Label, "CenterMark", 480, 0, 972, 252, "0 / 0", 0, kGreenText, kLeft, "Arial", 7.8, true},
    {K::Label, "AngleType", 1440, 0, 2052, 252, "Angles in degrees", 0, kWhite, kRight, "Arial",
     7.8, true},
    {K::Label, "Standby", 1680, 40, 1812, 200, "STANDBY", 0, kBlack, kCentre, "Arial", 7.8, true,
     true},
    {.What = K::VScrollBar, .Key = "YSlide", .Left = 240, .Top = 240, .Width = 252, .Height = 3000,
     .Range = {-10000, 10000, 10, 100, 0}, .Spoken = "vertical offset"},
    {.What = K::Picture, .Key = "PlotArea", .Left = 480, .Top = 240, .Width = 3000, .Height = 3000,
     .Spoken = "plot area"},
    {.What = K::Push, .Key = "Center", .Left = 240, .Top = 3240, .Width = 260, .Height = 252,
     .Caption = "C", .Font = "Arial", .Size = 9.6, .Bold = true, .Spoken = "center the board",
     .Tip = "Center the board on the origin (Tab to it, then Space)"},
    {.What = K::HScrollBar, .Key = "XSlide", .Left = 480, .Top = 3240, .Width = 3012,
     .Height = 252, .Range = {-10000, 10000, 10, 100, 0}, .Spoken = "horizontal offset"},
    {K::Tab, "PlotType(0)", 500, 3480, 1000, 180, "Coordinates", kGrey, kWhite, kCentre, "Arial",
     7.8, true},
    {K::Tab, "PlotType(1)", 1500, 3480, 1000, 180, "Distances", Rgb(64, 0, 0), kGrey, kCentre,
     "Arial", 7.8, true},
    {K::Tab, "PlotType(2)", 2500, 3480, 996, 180, "Angles", Rgb(0, 0, 64), kGrey, kCentre, "Arial",
     7.8, true},
    {K::Label, "Label4", 480, 3720, 252, 192, "X:", 0, kWhite, kLeft, "Arial", 7.8, true},
    {.What = K::TextBox, .Key = "PolarX", .Left = 720, .Top = 3720, .Width = 1092, .Height = 360,
     .Face = kBoxPending, .Text = kWhite, .Spoken = "x coordinate"},
    {K::Label, "Label7", 2160, 3720, 252, 192, "Y:", 0, kWhite, kLeft, "Arial", 7.8, true},
    {.What = K::TextBox, .Key = "PolarY", .Left = 2400, .Top = 3720, .Width = 1092, .Height = 360,
     .Face = kBoxPending, .Text = kWhite, .Spoken = "y coordinate"},
    {K::Label, "IntReg", 480, 4080, 3012, 252, "00 inches = 00 measurement units", 0, kWhite,
     kRight, "Arial", 7.8, true},
    {.What = K::Spin, .Key = "ScaleSpin", .Left = 120, .Top = 4320, .Width = 372, .Height = 372,
     .Spoken = "measurement unit"},
    {.What = K::Picture, .Key = "Scaler", .Left = 480, .Top = 4320, .Width = 3012, .Height = 350,
     .Spoken = "ruler"},
    {K::Label, "Label1", 480, 4644, 1212, 252, "Inches", 0, Rgb(255, 255, 0), kLeft, "Small Fonts",
     6},
    {K::Label, "Label2", 1200, 4644, 1452, 252, "Measurement units", 0, Rgb(255, 0, 0), kLeft,
     "Small Fonts", 6},
    {K::Label, "Label3", 2832, 4644, 852, 252, "Magnified", 0, Rgb(0, 255, 255), kLeft,
     "Small Fonts", 6},
    {.What = K::HScrollBar, .Key = "Magnification", .Left = 480, .Top = 4800, .Width = 3012,
     .Height = 240, .Range = {1, 50, 1, 10, 10}, .Spoken = "magnification"},
    {K::Label, "Magnific", 480, 5040, 3012, 204, "Magnification: 1 ", 0, kWhite, kLeft, "Arial",
     7.8, true},
    {.What = K::Picture, .Key = "Compass", .Left = 3720, .Top = 120, .Width = 4092, .Height = 4092,
     .Spoken = "compass"},
    {K::Label, "Label5", 3840, 4320, 612, 192, "Angle:", 0, kWhite, kLeft, "Arial", 7.8, true},
    {.What = K::TextBox, .Key = "CurAngle", .Left = 4440, .Top = 4320, .Width = 852, .Height = 360,
     .Face = kBoxPending, .Text = kGreenText, .Spoken = "angle"},
    {K::Label, "Label6", 5400, 4320, 612, 168, "Radius:", 0, kWhite, kLeft, "Arial", 7.8, true},
    {.What = K::TextBox, .Key = "CurRadius", .Left = 6000, .Top = 4320, .Width = 1572,
     .Height = 360, .Face = kBoxPending, .Text = Rgb(128, 255, 255), .Spoken = "radius"},
    {K::Label, "TriArea", 3840, 4716, 3732, 252, "Area of triangle:  ", 0, kWhite, kLeft, "Arial",
     7.8, true},
};

}  // namespace

void PlotterWindow::Build() {
  Controls c = BuildControls(this, kPlotterControls);
  // These casts are not checked at run time. The Kind of a table entry has to agree with the
  // helper its key is passed to, or the pointer has the wrong type.
  const auto label = [&c](const char* key) { return static_cast<QLabel*>(c.at(key)); };
  const auto box = [&c](const char* key) { return static_cast<QLineEdit*>(c.at(key)); };
  const auto bar = [&c](const char* key) { return static_cast<QScrollBar*>(c.at(key)); };
  const auto picture = [&c](const char* key) { return static_cast<PictureBox*>(c.at(key)); };
  centerMark_ = label("CenterMark");
  angleType_ = label("AngleType");
  standby_ = label("Standby");
  intReg_ = label("IntReg");
  magnific_ = label("Magnific");
  triArea_ = label("TriArea");
  for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7"})
    captions_[name] = label(name);
  xSlide_ = bar("XSlide");
  ySlide_ = bar("YSlide");
  magnification_ = bar("Magnification");
  plotArea_ = picture("PlotArea");
  compass_ = picture("Compass");
  scaler_ = picture("Scaler");
  center_ = static_cast<PushButton*>(c.at("Center"));
  scaleSpin_ = static_cast<SpinButton*>(c.at("ScaleSpin"));
  // The number in the key is the index in plotType_, the argument of PlotTypeClick and the index
  // in the logic's PlotTypeLook, so the three tabs must keep this numbering.
  for (int i = 0; i < 3; ++i)
    plotType_[i] = static_cast<LabelButton*>(c.at("PlotType(" + std::to_string(i) + ")"));
  polarX_ = box("PolarX");
  polarY_ = box("PolarY");
  curAngle_ = box("CurAngle");
  curRadius_ = box("CurRadius");

  // Without tracking, Qt reports mouse moves only while a button is held down.
  plotArea_->setMouseTracking(true);
  // A click on the board takes the focus first: a typed coordinate is applied, then the click
  // commits its own point.
  plotArea_->setFocusPolicy(Qt::StrongFocus);  // and Tab reaches it
  // The row captions reach up into the ruler's last twips; the ruler, a window of its own,
  // stays on top of them.
  for (const char* name : {"Label1", "Label2", "Label3"}) captions_[name]->stackUnder(scaler_);
  compass_->setMouseTracking(true);
  plotArea_->Canvas().SetKeepVectors(true);  // Save writes SVG too
  plotArea_->Canvas().Resize(TwipsRect(0, 0, kPlotAreaSide, kPlotAreaSide).size());
  // LoadCompassPicture scales its picture to the size of this canvas, so the size has to be set
  // before that call.
  compass_->Canvas().Resize(TwipsRect(0, 0, kCompassSide, kCompassSide).size());
  scaler_->Canvas().Resize(TwipsRect(0, 0, kScalerWidth, kScalerHeight).size());
  SetPlotterLooks(plotArea_->Canvas(), compass_->Canvas(), scaler_->Canvas());

  strip_ = new CommandStrip(this, kPlotterStripLefts, kPlotterStripTop, StripFirst::Reset);

  captions_["CenterMark"] = centerMark_;
  captions_["AngleType"] = angleType_;
  captions_["Standby"] = standby_;
  captions_["IntReg"] = intReg_;
  captions_["Magnific"] = magnific_;
  captions_["TriArea"] = triArea_;

  // A line edit has no signal for gaining the focus, so eventFilter watches the focus events of
  // these four boxes and calls the matching handler.
  for (QLineEdit* box : {curAngle_, curRadius_, polarX_, polarY_}) box->installEventFilter(this);
  // The compass and the board by keyboard: the arrows turn the pointer, Page Up/Down move it
  // out and in, Enter or Space commits its point.
  compass_->setFocusPolicy(Qt::TabFocus);
  for (PictureBox* board : {compass_, plotArea_}) {
    board->installEventFilter(this);
    SetSpokenDescription(board, "arrow keys turn the pointer, Shift by ten degrees; Page Up and "
                                "Page Down move it out and in; Enter commits the point");
  }
  // The sliders too are Tab stops, moved by their arrow keys.
  for (QScrollBar* bar : {xSlide_, ySlide_, magnification_}) bar->setFocusPolicy(Qt::TabFocus);

  for (LabelButton* type : plotType_) type->SetPressable();
}

void PlotterWindow::Connect() {
  using P = Plotter;
  // valueChanged also fires when the program moves a bar, not just the user. Sync blocks the bars'
  // signals for that reason.
  connect(xSlide_, &QScrollBar::valueChanged, this, [this](int v) { Handle(&P::XSlideChange, v); });
  connect(ySlide_, &QScrollBar::valueChanged, this, [this](int v) { Handle(&P::YSlideChange, v); });
  connect(magnification_, &QScrollBar::valueChanged, this,
          [this](int v) { Handle(&P::MagnificationChange, v); });
  connect(scaleSpin_, &SpinButton::spinDown, this, [this] { Handle(&P::ScaleSpinDown); });
  connect(scaleSpin_, &SpinButton::spinUp, this, [this] { Handle(&P::ScaleSpinUp); });
  connect(center_, &QAbstractButton::clicked, this, [this] { Handle(&P::CenterClick); });
  connect(compass_, &PictureBox::mouseMoved, this,
          [this](int, int, double x, double y) { Handle(&P::CompassMouseMove, x, y); });
  // A double click is one click followed by a double click, as the window system counts them:
  // its second press must not clear the point its first one committed.
  connect(compass_, &PictureBox::doubleClicked, this, [this] { skipCompassClick_ = true; });
  connect(compass_, &PictureBox::clicked, this, [this] {
    // Reads the flag and clears it in one step, so one double click drops exactly one click. The
    // first click commits, the double click sets the flag, the click from the second release is
    // swallowed, and the next single click counts again.
    if (!std::exchange(skipCompassClick_, false)) Handle(&P::CompassClick);
  });
  // The board acts as soon as the button goes down, whereas the compass waits for the whole click.
  connect(plotArea_, &PictureBox::mousePressed, this,
          [this](int, int, double x, double y) { Handle(&P::PlotAreaMouseDown, x, y); });
  connect(plotArea_, &PictureBox::mouseMoved, this,
          [this](int, int, double x, double y) { Handle(&P::PlotAreaMouseMove, x, y); });
  for (int i = 0; i < 3; ++i)
    connect(plotType_[i], &LabelButton::clicked, this, [this, i] { Handle(&P::PlotTypeClick, i); });
  // The three labellings have keys of their own: Ctrl+1, Ctrl+2, Ctrl+3.
  for (int i = 0; i < 3; ++i) {
    // The digit keys have consecutive codes, so i = 2 gives Key_3 and the shortcut Ctrl+3.
    const QKeySequence key(Qt::CTRL | Qt::Key(Qt::Key_1 + i));
    // The shortcut emits the label's own clicked signal, so key and mouse take the same path to
    // PlotTypeClick. It works only while this window is the active one, the default scope of a
    // QShortcut.
    connect(new QShortcut(key, this), &QShortcut::activated, plotType_[i], &LabelButton::clicked);
    plotType_[i]->setToolTip(plotType_[i]->text() + " (keyboard: " +
                             key.toString(QKeySequence::NativeText) + ")");
  }
  // The strip was made with StripFirst::Reset, so in this window its loadClicked signal runs the
  // reset.
  connect(strip_, &CommandStrip::loadClicked, this, [this] { Handle(&P::PlotResetClick); });
  connect(strip_, &CommandStrip::saveClicked, this, [this] { Handle(&P::PlotSaveClick); });
  connect(strip_, &CommandStrip::cutterClicked, this, [this] { Handle(&P::CutterClick); });
  connect(strip_, &CommandStrip::prntClicked, this, [this] { Handle(&P::PrntClick); });
  connect(strip_, &CommandStrip::flipPanelClicked, this, [this] { Handle(&P::FlipPanelClick); });
  // What is typed is the boxes' state; the handlers read it from there.
  connect(curAngle_, &QLineEdit::textEdited, this,
          [this](const QString& t) { logic_->CurAngle.Text = t.toStdString(); });
  // Only stores the text, with no Handle and no Sync. The logic acts on it when the box loses the
  // focus or Enter is pressed.
  connect(curRadius_, &QLineEdit::textEdited, this,
          [this](const QString& t) { logic_->CurRadius.Text = t.toStdString(); });
  connect(polarX_, &QLineEdit::textEdited, this,
          [this](const QString& t) { logic_->PolarX.Text = t.toStdString(); });
  connect(polarY_, &QLineEdit::textEdited, this,
          [this](const QString& t) { logic_->PolarY.Text = t.toStdString(); });
  // Enter applies a box as leaving it does; the focus stays in the box.
  connect(curAngle_, &QLineEdit::returnPressed, this, [this] { Handle(&P::CurAngleLostFocus); });
  // Since the focus stays, leaving the box afterwards runs the same handler a second time.
  connect(curRadius_, &QLineEdit::returnPressed, this, [this] { Handle(&P::CurRadiusLostFocus); });
  connect(polarX_, &QLineEdit::returnPressed, this, [this] { Handle(&P::PolarXLostFocus); });
  connect(polarY_, &QLineEdit::returnPressed, this, [this] { Handle(&P::PolarYLostFocus); });
}

void PlotterWindow::LoadCompassPicture(const DataFolders& folders) {
  // Stays 0 when there is no primary screen, and the picture's name is then chosen for that
  // height.
  double screenHeight = 0;
  if (QScreen* screen = QGuiApplication::primaryScreen())
    screenHeight = Twips(screen->geometry().height());
  QImageCanvas& canvas = compass_->Canvas();
  // The box in device pixels: the zoom and Qt's own scaling both enlarge it.
  const QSize box = canvas.Image().size();
  // The screen's picture, or the sharper one where the box is larger than it.
  QImage picture = LoadSharpPicture({folders.ShippedPath(Plotter::CompassPictureName(screenHeight)),
                                     folders.ShippedPath(kSharpCompassPicture)},
                                    box);
  // Without its picture the compass stays black; the dial still works.
  if (picture.isNull()) return;
  // The picture is drawn for the box; bring it to the box's size in device pixels.
  if (picture.size() != box)
    picture = picture.scaled(box, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // RGB32 carries no alpha, so the background is opaque whatever the picture file held.
  canvas.SetBackgroundPicture(picture.convertToFormat(QImage::Format_RGB32));
}

// The two labels share their right edge: the lamp spans 1680 to 3492 and the unit caption 1440 to
// 3492, so the stacking order decides which is seen. Both Sync and the StandbyChanged callback set
// a new colour first and then call this, because the order is read from the lamp's back colour.
void PlotterWindow::PlaceStandby() {
  // Dark, the lamp lies behind the unit caption it overlaps; lit, it covers it.
  if (logic_->Standby.Back == kBlack)
    standby_->stackUnder(angleType_);
  else
    standby_->raise();
}

// Copies in one direction, from the logic to the controls. It runs after each handled event, mouse
// moves included, so values are compared first and unchanged controls are mostly left alone.
void PlotterWindow::Sync() {
  Plotter& p = *logic_;
  {
    // Without the blockers setValue would emit valueChanged, which would enter Handle and then
    // Sync again from inside this one. The braces end the blocking as soon as the bars are set.
    const QSignalBlocker bx(xSlide_), by(ySlide_), bm(magnification_);
    if (xSlide_->value() != p.XSlide) xSlide_->setValue(p.XSlide);
    if (ySlide_->value() != p.YSlide) ySlide_->setValue(p.YSlide);
    // setValue keeps to the bar's range. For a number beyond it the bar stands at its end while
    // the logic keeps its own value.
    if (magnification_->value() != p.Magnification) magnification_->setValue(p.Magnification);
  }
  // The text colours here repeat those in the control table; a change to one place needs the same
  // change in the other.
  SetBox(curAngle_, p.CurAngle, Rgb(128, 255, 128));
  SetBox(curRadius_, p.CurRadius, Rgb(128, 255, 255));
  SetBox(polarX_, p.PolarX, kWhite);
  SetBox(polarY_, p.PolarY, kWhite);
  SetText(centerMark_, p.CenterMark);
  SetText(angleType_, p.AngleType);
  // 7.8 is the caption's size in the control table and the size from which the fitting starts.
  SetFittedText(intReg_, p.IntReg, "Arial", 7.8);
  SetText(magnific_, p.Magnific);
  SetText(triArea_, p.TriArea);
  SetLook(standby_, p.Standby.Back, p.Standby.Fore);
  PlaceStandby();
  for (int i = 0; i < 3; ++i) {
    const LabelLook& look = p.PlotTypeLook[static_cast<std::size_t>(i)];
    QPalette pal = plotType_[i]->palette();
    if (pal.color(QPalette::Window) != ToQColor(look.Back) ||
        pal.color(QPalette::WindowText) != ToQColor(look.Fore))
      plotType_[i]->SetColors(look.Back, look.Fore);
  }
  // The logic asks for the unload by setting Unloaded. closeEvent sets closing_, so a Sync during
  // the closing does not close again. Delete-on-close waits for the event loop, so the handler
  // that led here can still return through this object.
  if (p.Unloaded && !closing_) close();
}

bool PlotterWindow::BoardKey(QKeyEvent* e) {
  // CompassStep takes the change of angle first and of distance second: Shift+Left passes -10 and
  // 0, Page Up passes 0 and 1. Shift has no effect on the page keys.
  const double turn = e->modifiers() & Qt::ShiftModifier ? 10 : 1;
  switch (e->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up:
      Handle(&Plotter::CompassStep, turn, 0.0);
      return true;
    case Qt::Key_Left:
    case Qt::Key_Down:
      Handle(&Plotter::CompassStep, -turn, 0.0);
      return true;
    case Qt::Key_PageUp:
      Handle(&Plotter::CompassStep, 0.0, 1.0);
      return true;
    case Qt::Key_PageDown:
      Handle(&Plotter::CompassStep, 0.0, -1.0);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      // A held key commits one point, not a stream of them. The repeats still count as handled and
      // go no further, while the arrow and page keys do repeat.
      if (!e->isAutoRepeat()) Handle(&Plotter::CompassClick);
      return true;
    default:
      return false;
  }
}

bool PlotterWindow::eventFilter(QObject* watched, QEvent* event) {
  // A key that BoardKey takes ends here and the picture box never sees it. Others, such as Tab, go
  // on to the box as usual.
  if (event->type() == QEvent::KeyPress && (watched == compass_ || watched == plotArea_))
    return BoardKey(static_cast<QKeyEvent*>(event)) || QWidget::eventFilter(watched, event);
  if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
    return QWidget::eventFilter(watched, event);
  // Switching windows moves no focus inside this one.
  const auto reason = static_cast<QFocusEvent*>(event)->reason();
  // A popup, such as a box's own context menu, also takes the focus for a moment. Ignoring it
  // keeps a half-typed number from being applied when the menu opens.
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
    return QWidget::eventFilter(watched, event);
  const bool in = event->type() == QEvent::FocusIn;
  using P = Plotter;
  if (watched == curAngle_) {
    Handle(in ? &P::CurAngleGotFocus : &P::CurAngleLostFocus);
  } else if (watched == curRadius_) {
    Handle(in ? &P::CurRadiusGotFocus : &P::CurRadiusLostFocus);
  } else if (watched == polarX_) {
    Handle(in ? &P::PolarXGotFocus : &P::PolarXLostFocus);
  } else if (watched == polarY_) {
    Handle(in ? &P::PolarYGotFocus : &P::PolarYLostFocus);
  }
  // The event still goes on to the box, which needs it for its cursor and selection. Focus events
  // of the compass and the board match none of the four boxes and just pass through.
  return QWidget::eventFilter(watched, event);
}

void PlotterWindow::closeEvent(QCloseEvent* event) {
  if (!closing_) {
    // Set before OnUnload runs, so that an event raised from inside it is ignored by Handle, and a
    // second close does not call OnUnload again.
    closing_ = true;
    if (OnUnload) OnUnload();
  }
  QWidget::closeEvent(event);
}

// The calculator, the figure and the host are kept as references and must outlive the launcher;
// the folders are held by value.
PlotterLauncher::PlotterLauncher(const Calculator& calc, const PointerFigure& figure, Host& host,
                                 DataFolders folders)
    : calc_(calc), figure_(figure), host_(host), folders_(std::move(folders)) {}

PlotterLauncher::~PlotterLauncher() {
  // The window has no parent, so nothing else would free one that is still open; deleting null
  // does nothing. A direct delete sends no close event, so OnUnload is not called on this path.
  delete window_.data();
}

PlotterWindow* PlotterLauncher::Open() {
  // Null at first and again once a closed window has been deleted. A window that was only hidden
  // is still there and comes back with its state, not loaded afresh.
  if (!window_) {
    // In force for the constructor call alone; its scope ends before the window is shown.
    const LayoutFontWhileBuilding layoutFont;
    window_ = new PlotterWindow(calc_, figure_, host_, folders_);
  }
  // On a window already visible show changes nothing; the raise and the activation are what bring
  // it to the front.
  window_->show();
  window_->raise();
  window_->activateWindow();
  return window_.data();
}

void PlotterLauncher::RegisterWith(QtHost& host) {
  // Both functions capture this launcher, so it must live as long as the host may call them. The
  // second looks the window up at each call, since every load makes a new one; with none loaded it
  // gives null and PrintWindow returns false. Hiding does not load a window just to hide it.
  host.RegisterWindow(
      WindowId::Plotter,
      [this](bool show) {
        if (show)
          Open();
        else if (window_)
          window_->hide();
      },
      [this]() -> QWidget* { return window_.data(); });
}

}  // namespace qrv::shell
