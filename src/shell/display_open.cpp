/*
 * Picks Qt's platform from the environment and holds Qt's messages while the application object
 * starts. DisplayOpening installs Hold, which queues messages in `held`, or prints one line and
 * exits with 1 on a fatal one; Opened puts the earlier handler back and replays the queue. The
 * queue, the earlier handler and the plugin flag are shared by the whole file, so only one
 * DisplayOpening may be open at a time.
 */
#include "shell/display_open.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qrv::shell {

namespace {

bool Set(const char* value) {
  return value && *value;
}

struct HeldMessage {
  QtMsgType type;
  QByteArray category, file, function;
  int line;
  QString text;
};

QtMessageHandler previous = nullptr;
QList<HeldMessage>* held = nullptr;
bool pluginMissing = false;

// The context's pointers are only good during this call, so HeldMessage copies them into byte
// arrays. _Exit skips destructors and exit handlers, hence the flush before it.
void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // Qt found no platform it could start: the one case it ends the program while opening.
    const std::string line =
        NoDisplayLine(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), pluginMissing);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (text.startsWith("Could not find the Qt platform plugin")) pluginMissing = true;
  held->append({type, context.category, context.file, context.function, context.line, text});
}

}  // namespace

std::string ChoosePlatform(const char* qtPlatform, const char* display,
                           const char* waylandDisplay) {
  // An empty variable counts as unset. With only WAYLAND_DISPLAY=wayland-0 the result is
  // "wayland"; adding DISPLAY=:0 makes it "".
  if (Set(qtPlatform) || Set(display) || !Set(waylandDisplay)) return "";
  return "wayland";
}

std::string NoDisplayLine(const char* display, const char* waylandDisplay, bool pluginMissing) {
  std::string why;
  if (pluginMissing && Set(waylandDisplay) && !Set(display)) {
    why = "the Wayland display " + std::string(waylandDisplay) +
          " needs Qt's Wayland plugin, in the package qt6-wayland";
  } else if (Set(display)) {
    why = "the X display " + std::string(display) + " refused the connection";
  } else if (Set(waylandDisplay)) {
    why = "the Wayland display " + std::string(waylandDisplay) + " refused the connection";
  } else {
    why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  }
  return "quorvance: no display could be opened (" + why +
         "); the text commands, such as quorvance keys 2 + 3 =, work without one";
}

DisplayOpening::DisplayOpening() {
  const std::string platform = ChoosePlatform(
      std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
  if (!platform.empty()) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(platform));
  held = new QList<HeldMessage>;
  pluginMissing = false;
  previous = qInstallMessageHandler(Hold);
}

DisplayOpening::~DisplayOpening() {
  Opened();
}

void DisplayOpening::Opened() {
  if (!open_) return;
  open_ = false;
  // Restored before the replay: with Hold still installed, the loop would append to the list it
  // walks.
  qInstallMessageHandler(previous);
  for (const HeldMessage& m : *held) {
    const QMessageLogContext context(m.file.constData(), m.line, m.function.constData(),
                                     m.category.constData());
    qt_message_output(m.type, context, m.text);
  }
  delete held;
  held = nullptr;
}

}  // namespace qrv::shell
