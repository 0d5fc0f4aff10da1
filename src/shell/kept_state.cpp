/*
 * Carries settings between the settings file, the calculator and the windows, with kept_ as the
 * copy in memory. The constructor loads it, Attach applies it to the calculator, and an
 * application-wide event filter then watches clicks, keys and windows being shown or hidden.
 * Differences from kept_ go through Write, which updates both the copy and the file. The filter is
 * installed by WatchWindows, so without that call later calculator changes go unnoticed.
 */
#include "shell/kept_state.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "base/numeric.h"
#include "calc/calc_settings.h"
#include "calc/calculator.h"

namespace qrv::shell {

namespace {

// Shares the "windows/" prefix with the window places, so a test on the prefix has to except it.
constexpr const char* kZoomKey = "windows/zoom";

// "X,Y" in pixels of the screen.
std::optional<QPoint> ReadPlace(const std::string& text) {
  // "120,-40" gives the point (120, -40); "120" or a coordinate beyond 100000 either way gives
  // none.
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const auto x = ParseWhole(std::string_view(text).substr(0, comma), -100000, 100000);
  const auto y = ParseWhole(std::string_view(text).substr(comma + 1), -100000, 100000);
  if (!x || !y) return std::nullopt;
  return QPoint(int(*x), int(*y));
}

std::string PlaceText(QPoint p) {
  return std::to_string(p.x()) + "," + std::to_string(p.y());
}

bool ValidZoom(const std::string& text) {
  const auto z = ParseDecimal(text);
  return z && *z >= 0.25 && *z <= 8;
}

}  // namespace

std::string PlaceKey(const QWidget* window) {
  static const struct {
    const char* ClassName;
    const char* Key;
  } kWindows[] = {{"qrv::shell::PanelWindow", "windows/panel"},
                  {"qrv::shell::ChartWindow", "windows/chart"},
                  {"qrv::shell::TableWindow", "windows/table"},
                  {"qrv::shell::PlotterWindow", "windows/plotter"}};
  if (!window || !window->isWindow()) return "";
  for (const auto& w : kWindows)
    if (std::strcmp(window->metaObject()->className(), w.ClassName) == 0) return w.Key;
  return "";
}

// One bad value is enough to refuse the whole set.
bool ValidKeptSettings(const SettingValues& values) {
  if (!ValidCalcSettings(values)) return false;
  for (const auto& [name, value] : values) {
    if (name == kZoomKey && !ValidZoom(value)) return false;
    if (name.rfind("windows/", 0) == 0 && name != kZoomKey && !ReadPlace(value)) return false;
  }
  return true;
}

KeptState::KeptState(std::string path, bool defaults) : file_(std::move(path)) {
  // With `defaults` the file is not read, though later changes are still written to it.
  if (!defaults) kept_ = file_.Load(message_, &ValidKeptSettings);
}

std::optional<double> KeptState::Zoom() const {
  const auto it = kept_.find(kZoomKey);
  if (it == kept_.end()) return std::nullopt;
  return ParseDecimal(it->second);
}

void KeptState::KeepZoom(double zoom) {
  // With no zoom kept the comparison is unequal, so the first one is written.
  if (Zoom() == zoom) return;
  Write({{kZoomKey, GeneralFormat(zoom)}});
}

void KeptState::Attach(Calculator& calc, const std::function<void()>& mirror) {
  calc_ = &calc;
  ApplyCalcSettings(calc, kept_);
  if (mirror) mirror();
  // What the calculator holds now is what the file says (or the defaults it left as they
  // are): only a later change is written.
  for (auto& [name, value] : CalcSettingsOf(calc)) kept_[name] = value;
}

void KeptState::WatchWindows() {
  QCoreApplication::instance()->installEventFilter(this);
  connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) KeepPlaceOf(w);
  });
}

SettingValues KeptState::Current() const {
  return kept_;
}

bool KeptState::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
      // After the handler of the click or key has run.
      if (calc_ && !checkPending_) {
        checkPending_ = true;
        QTimer::singleShot(0, this, [this] { CheckCalculator(); });
      }
      break;
    case QEvent::Show:
      if (auto* w = qobject_cast<QWidget*>(watched)) {
        const std::string key = PlaceKey(w);
        const auto it = key.empty() ? kept_.end() : kept_.find(key);
        if (it != kept_.end())
          if (const auto place = ReadPlace(it->second)) w->move(*place);
      }
      break;
    case QEvent::Hide:
      if (auto* w = qobject_cast<QWidget*>(watched)) KeepPlaceOf(w);
      break;
    default:
      break;
  }
  // False lets the event go on to its receiver.
  return false;
}

void KeptState::CheckCalculator() {
  checkPending_ = false;
  if (!calc_) return;
  SettingValues changed;
  // The calculator's own settings are walked, so the window keys in kept_ are left alone.
  for (auto& [name, value] : CalcSettingsOf(*calc_))
    if (kept_[name] != value) changed[name] = value;
  if (!changed.empty()) Write(changed);
}

void KeptState::KeepPlaceOf(QWidget* window) {
  const std::string key = PlaceKey(window);
  if (key.empty()) return;
  // pos() and move() both count the window frame, so a place kept and restored does not drift.
  const std::string place = PlaceText(window->pos());
  if (kept_[key] != place) Write({{key, place}});
}

void KeptState::Write(const SettingValues& changed) {
  for (const auto& [name, value] : changed) kept_[name] = value;
  // A setting that cannot be written is kept for this run; the next change tries again.
  const std::string error = file_.Change(changed);
  if (!error.empty()) std::fprintf(stderr, "quorvance: the settings were not saved: %s\n", error.c_str());
}

}  // namespace qrv::shell
