// The start-up timing's stopwatch, as the X server sees a program's windows: starts the
// program, and reports when its window titled TITLE is mapped and when its first frame reaches
// the screen (the first damage to the mapped window), both from the moment of the start, and
// the program's resident memory once it has settled:
//   MAP_US FRAME_US RSS_KIB
// Then it reads commands, one a line, until the end of its input, when it ends the program:
//   open X Y NEW   clicks at X, Y (pixels in the window) as the user would and reports when
//                  the window whose title starts with NEW is mapped and painted, from the
//                  click: OPEN_MAP_US OPEN_FRAME_US
//   frame_watch TITLE PROGRAM [ARGS...]
// Nothing of the program is changed or asked: the server tells (DAMAGE), the click is the
// server's own fake input (XTEST), and every Qt program is measured the same way.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "frame_watch: %s\n", what);
  std::exit(1);
}

long Micros(Clock::time_point from, Clock::time_point to) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::microseconds>(to - from).count());
}

class Watch {
 public:
  Watch() {
    c_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c_)) Fail("cannot connect to the display");
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c_, &xcb_damage_id);
    if (!damage || !damage->present) Fail("the display has no DAMAGE extension");
    damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    xcb_discard_reply(c_, xcb_damage_query_version(c_, 1, 1).sequence);
    const xcb_query_extension_reply_t* test = xcb_get_extension_data(c_, &xcb_test_id);
    if (!test || !test->present) Fail("the display has no XTEST extension");
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
    netName_ = Atom("_NET_WM_NAME");
    utf8_ = Atom("UTF8_STRING");
    xcb_flush(c_);
  }
  ~Watch() { xcb_disconnect(c_); }

  // Waits for a top-level window whose title starts with `title` to be mapped, then for its
  // first damage; the times are those at which the server's events arrived.
  bool WaitForWindow(const std::string& title, Clock::time_point& mapped,
                     Clock::time_point& painted, xcb_window_t& window, pid_t child) {
    window = XCB_NONE;
    while (true) {
      xcb_generic_event_t* e = xcb_poll_for_event(c_);
      if (!e) {
        if (xcb_connection_has_error(c_)) return false;
        if (child > 0 && waitpid(child, nullptr, WNOHANG) == child) return false;
        pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
        poll(&fd, 1, 20);
        continue;
      }
      const auto now = Clock::now();
      const uint8_t type = e->response_type & 0x7f;
      if (type == XCB_CREATE_NOTIFY) {
        auto* ev = reinterpret_cast<xcb_create_notify_event_t*>(e);
        // Watched from its creation, so that no frame can come before the watch.
        const xcb_damage_damage_t d = xcb_generate_id(c_);
        xcb_damage_create(c_, d, ev->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(c_);
      } else if (type == XCB_MAP_NOTIFY) {
        auto* ev = reinterpret_cast<xcb_map_notify_event_t*>(e);
        if (window == XCB_NONE && Title(ev->window).rfind(title, 0) == 0) {
          window = ev->window;
          mapped = now;
        }
      } else if (type == damageEvent_) {
        auto* ev = reinterpret_cast<xcb_damage_notify_event_t*>(e);
        if (window != XCB_NONE && ev->drawable == window) {
          painted = now;
          std::free(e);
          return true;
        }
      }
      std::free(e);
    }
  }

  // Raises `window` and clicks the left button at (x, y) in it; returns the moment of the
  // press.
  Clock::time_point Click(xcb_window_t window, int x, int y) {
    const uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c_, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    auto* at = xcb_translate_coordinates_reply(
        c_, xcb_translate_coordinates(c_, window, root_, int16_t(x), int16_t(y)), nullptr);
    if (!at) Fail("cannot place the click");
    xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, at->dst_x, at->dst_y,
                        0);
    std::free(at);
    xcb_flush(c_);
    // The pointer comes to rest over the control first, as a user's hand would.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto pressed = Clock::now();
    xcb_test_fake_input(c_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, root_, 0, 0, 0);
    xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, root_, 0, 0, 0);
    xcb_flush(c_);
    return pressed;
  }

 private:
  xcb_atom_t Atom(const char* name) {
    auto* r = xcb_intern_atom_reply(
        c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    if (!r) Fail("cannot intern an atom");
    const xcb_atom_t a = r->atom;
    std::free(r);
    return a;
  }

  std::string Property(xcb_window_t w, xcb_atom_t property, xcb_atom_t type) {
    auto* r = xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, property, type, 0, 256),
                                     nullptr);
    if (!r) return "";
    std::string s(static_cast<const char*>(xcb_get_property_value(r)),
                  static_cast<std::size_t>(xcb_get_property_value_length(r)));
    std::free(r);
    return s;
  }

  std::string Title(xcb_window_t w) {
    std::string t = Property(w, netName_, utf8_);
    return t.empty() ? Property(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) : t;
  }

  xcb_connection_t* c_ = nullptr;
  xcb_window_t root_ = XCB_NONE;
  uint8_t damageEvent_ = 0;
  xcb_atom_t netName_ = XCB_NONE, utf8_ = XCB_NONE;
};

long ResidentKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: frame_watch TITLE PROGRAM [ARGS...]\n");
    return 2;
  }
  const std::string title = argv[1];
  Watch watch;
  const auto start = Clock::now();
  const pid_t child = fork();
  if (child < 0) Fail("cannot start the program");
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  Clock::time_point mapped, painted;
  xcb_window_t window = XCB_NONE;
  int status = 0;
  if (watch.WaitForWindow(title, mapped, painted, window, child)) {
    // Settled a moment, as the user sees it: what the first frames needed is in memory.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::printf("%ld %ld %ld\n", Micros(start, mapped), Micros(start, painted),
                ResidentKib(child));
    std::fflush(stdout);
    char command[512];
    while (std::fgets(command, sizeof command, stdin)) {
      int x = 0, y = 0, used = 0;
      if (std::sscanf(command, "open %d %d %n", &x, &y, &used) != 2 || used == 0) {
        std::fprintf(stderr, "frame_watch: no command %s", command);
        status = 2;
        break;
      }
      std::string name = command + used;
      while (!name.empty() && (name.back() == '\n' || name.back() == ' ')) name.pop_back();
      const auto clicked = watch.Click(window, x, y);
      Clock::time_point m, p;
      xcb_window_t w = XCB_NONE;
      if (!watch.WaitForWindow(name, m, p, w, child)) {
        std::fprintf(stderr, "frame_watch: the window \"%s\" did not show\n", name.c_str());
        status = 1;
        break;
      }
      std::printf("%ld %ld\n", Micros(clicked, m), Micros(clicked, p));
      std::fflush(stdout);
    }
  } else {
    status = 1;
    std::fprintf(stderr, "frame_watch: the program ended before its window \"%s\" showed\n",
                 title.c_str());
  }
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  return status;
}
