// Starts a program and reports how long it took until its first window was
// mapped on the X display and the peak resident memory of its first seconds:
//   startup-probe [--settle MS] PROGRAM [ARGS...]   prints "MAP_MS PEAK_RSS_KIB"
// The program is ended with SIGTERM SETTLE ms (default 1000) after the map,
// so work it defers until after its first paint is counted in its memory.
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

namespace {

int fail(const char* message) {
  std::fprintf(stderr, "startup-probe: %s\n", message);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  long settleMs = 1000;
  if (argc > 2 && std::strcmp(argv[1], "--settle") == 0) {
    settleMs = std::strtol(argv[2], nullptr, 10);
    first = 3;
  }
  if (first >= argc) return fail("usage: startup-probe [--settle MS] PROGRAM [ARGS...]");

  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x) != 0) return fail("cannot open the display");
  const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> closer(x, xcb_disconnect);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return fail("cannot fork");
  if (child == 0) {
    execvp(argv[first], argv + first);
    _exit(127);
  }

  double mapMs = -1;
  pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
  while (mapMs < 0) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
      const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
      std::free(event);
      if (mapped) {
        mapMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
        break;
      }
    }
    if (mapMs >= 0) break;
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return fail("the program ended before mapping a window");
    if (poll(&fd, 1, 10000) == 0) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      return fail("no window was mapped within 10 s");
    }
  }

  std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
  kill(child, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  std::printf("%.1f %ld\n", mapMs, usage.ru_maxrss);
  return 0;
}
