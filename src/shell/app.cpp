#include "shell/app.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#ifdef QRV_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <optional>
#include <system_error>
#include <thread>
#endif

#include "base/kept_settings.h"
#include "formulas/data_folder.h"
#include "formulas/panel.h"
#include "shell/about_window.h"
#include "shell/data_windows.h"
#include "shell/display_open.h"
#include "shell/kept_state.h"
#include "shell/number_locale.h"
#include "shell/on_screen.h"
#include "shell/panel_window.h"
#include "shell/plotter_window.h"
#include "shell/qt_host.h"
#include "toolkit/after_first_frame.h"
#include "toolkit/classic_style.h"
#include "toolkit/focus_frame.h"
#include "toolkit/fonts.h"
#include "toolkit/geometry.h"
#include "toolkit/modules.h"

namespace qrv::shell {

namespace {

// Fontconfig reads its configuration files and font caches (about 2 ms) the first time a text
// is laid out, in the middle of building the window. Started on a thread of its own as the
// program starts, that work overlaps the connection to the display; fontconfig keeps one
// configuration for the process, so Qt's first look-up then finds it loaded.
class FontSetUpAhead {
 public:
  FontSetUpAhead() {
#ifdef QRV_HAVE_FONTCONFIG
    try {
      thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
      // No thread: Qt sets fontconfig up itself, as it would anyway.
    }
#endif
  }
  ~FontSetUpAhead() {
    Wait();
  }
  FontSetUpAhead(const FontSetUpAhead&) = delete;
  FontSetUpAhead& operator=(const FontSetUpAhead&) = delete;

  void Wait() {
#ifdef QRV_HAVE_FONTCONFIG
    if (thread_.joinable()) thread_.join();
#endif
  }

 private:
#ifdef QRV_HAVE_FONTCONFIG
  std::thread thread_;
#endif
};

}  // namespace

int RunApplication(int argc, char** argv, const WindowOptions& options) {
  FontSetUpAhead fonts;
  DisplayOpening opening;
  QApplication app(argc, argv);
  opening.Opened();
  QApplication::setApplicationName("quorvance");
  // Our controls paint themselves; the stock ones (text and combo boxes, scroll bars) look the
  // same everywhere with our style over Qt's own, and grow with the zoom.
  // The settings kept from the last run (unless --defaults); the zoom of the command line wins.
  KeptState kept(SettingsPathIn(SettingsFolder()), options.Defaults);
  const double zoom = options.ZoomGiven ? options.Zoom : kept.Zoom().value_or(options.Zoom);
  SetZoom(zoom);
  UseClassicStyle();
  InstallFocusFrame();  // a clearly visible focus on every control, at every zoom
  // The layout's places grow with the zoom: a window that would reach past a small screen's
  // edge is moved onto it as it shows.
  KeepWindowsOnScreen keepOnScreen;
  app.installEventFilter(&keepOnScreen);
  // Installed after it, so seen first: a window goes to its kept place, then onto the screen.
  kept.WatchWindows();

  const std::string programFolder =
      options.ProgramFolder.empty() ? ProgramFolder() : options.ProgramFolder;
  const DataFolders folders = FindDataFolders(programFolder, options.DataDir);
  SetModuleFolder(programFolder);
  QtHost host;
  host.SetIconFile(folders.ShippedPath(kIconFileName));
  // The id of the installed desktop entry and AppStream component: the window's application id
  // under Wayland, so that the desktop matches the window to its launcher. (Under X11 the
  // entry's StartupWMClass names the window class, the application name.)
  QGuiApplication::setDesktopFileName("io.github.quorvance.quorvance4");
  Panel panel(&host);
  panel.Calc.PasteConventions = NumberConventionsOf();
  fonts.Wait();
  std::optional<LayoutFontWhileBuilding> layoutFont(std::in_place);
  PanelWindow window(panel);
  layoutFont.reset();
  host.SetDialogParent(&window);
  host.RegisterWindow(WindowId::Panel, &window);
  window.OnShowAbout = [&window] { ShowAboutWindow(&window, window.Logic().host); };
  // The chart and table windows are built when first needed (see DataWindows).
  DataWindows dataWindows(panel, host, window);
  // The plotter is loaded when it is asked for, afresh each time.
  // The pointer figure the plotter draws on its compass, read once at start-up.
  std::string pointerRefused;
  const PointerFigure pointer =
      ReadPointerFile(folders.ShippedPath(kPointerFileName), &pointerRefused);
  PlotterLauncher plotter(panel.Calc, pointer, host, folders);
  plotter.RegisterWith(host);
  window.OnShowPlotter = [&plotter] { plotter.Open(); };

  window.show();
  window.Load(folders);
  kept.Attach(panel.Calc, [&window] { window.Mirror(); });
  if (options.ZoomGiven) kept.KeepZoom(zoom);
  if (!kept.Message().empty()) Say(host, kept.Message());
  // A table file named on the command line (a file manager's Open): shown in the table window
  // over the calculator, or the usual message when it cannot be loaded.
  if (!options.TableFile.empty()) dataWindows.OpenTableFile(options.TableFile);
  if (!pointerRefused.empty()) Say(host, pointerRefused);
  // The icon theme is searched after the first frame: the look-up reads the theme folders,
  // and the window shows the same a moment without its icon.
  AfterFirstFrame later(&window, [&] {
    // The installed theme icon where there is one, else the dialog icon shipped beside the
    // program.
    QApplication::setWindowIcon(
        QIcon::fromTheme("quorvance4", QIcon(QString::fromStdString(host.IconFile()))));
#ifdef __GLIBC__
    // Building the window and its first frame left about a megabyte of freed blocks (text
    // layouts, style and font look-ups) that the allocator keeps mapped; the window runs on in
    // far less, so give them back.
    malloc_trim(0);
#endif
  });
  return app.exec();
}

}  // namespace qrv::shell
