// The faces the calculator window draws its controls from: each one is loaded at start, about
// half a megabyte apiece, so a control that pulls in another one should be a choice.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QWidget>
#include <set>
#include <string>

#include "formulas/panel.h"
#include "shell/panel_window.h"
#include "support/scripted_host.h"
#include "toolkit/fonts.h"
#include "toolkit/geometry.h"

namespace qrv::shell {
namespace {

std::set<std::string> FacesOf(const QWidget& window) {
  std::set<std::string> faces;
  auto add = [&faces](const QFont& font) {
    const QFontInfo info(font);
    faces.insert(info.family().toStdString() + (info.bold() ? " bold" : "") +
                 (info.italic() ? " italic" : ""));
  };
  add(window.font());
  for (const QWidget* w : window.findChildren<QWidget*>()) add(w->font());
  return faces;
}

TEST(WindowFaces, TheCalculatorDrawsFromTheLayoutsFacesAndOneSymbolFace) {
  struct {
    double Zoom;
    std::set<std::string> Faces;
  } cases[] = {
      // At zoom 1 the small face is drawn crisp by the sans face that holds up there.
      {1,
       {"DejaVu Sans", "DejaVu Sans bold", "Liberation Sans", "Liberation Sans bold",
        "Liberation Sans italic", "Liberation Sans bold italic", "Liberation Serif italic"}},
      {2,
       {"DejaVu Sans", "DejaVu Sans bold", "Liberation Sans", "Liberation Sans bold",
        "Liberation Sans italic", "Liberation Sans bold italic", "Liberation Sans Narrow",
        "Liberation Serif italic"}},
  };
  for (const auto& c : cases) {
    SetZoom(c.Zoom);
    qrv::test::ScriptedHost host;
    Panel panel(&host);
    panel.Start();
    PanelWindow window(panel);
    EXPECT_EQ(FacesOf(window), c.Faces) << "zoom " << c.Zoom;
  }
  SetZoom(1);
}

}  // namespace
}  // namespace qrv::shell
