// Starts a program under X and reports what a player waits for:
//   startup-probe [--windows N] [--settle MS] PROGRAM [ARGS...]
// prints one line "FIRST_MAP FIRST_READY LAST_MAP LAST_READY HWM_300 HWM_KEY":
// the milliseconds until the first top-level window was mapped and until the
// program answered a _NET_WM_PING sent to it right after (its event loop runs
// and has handled the window's first expose, so the window is painted); the
// same for the N-th window (default 1: the first; with the splash screen on,
// 2 is the main window); the peak resident memory 300 ms after the N-th
// window was ready; then a press and release of Shift, the player's first
// key, and the peak resident memory SETTLE ms later (default 1000), when the
// work put off until the first input (the sound player) has been done.
// Memory in KiB. The program is then ended with SIGTERM.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

int fail(const char* message) {
  std::fprintf(stderr, "startup-probe: %s\n", message);
  return 2;
}

xcb_atom_t atom(xcb_connection_t* x, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(x, 0, static_cast<uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void*)> reply(
      xcb_intern_atom_reply(x, cookie, nullptr), std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// "VmHWM" or "VmRSS" of the process, in KiB.
long memoryOf(pid_t pid, const char* field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::strtol(line.c_str() + key.size(), nullptr, 10);
  }
  return -1;
}

// A press and release of Shift, sent to the window as the X server would.
void pressShift(xcb_connection_t* x, xcb_window_t root, xcb_window_t window) {
  constexpr uint32_t kShiftLeft = 0xffe1;  // its keysym
  const xcb_setup_t* setup = xcb_get_setup(x);
  const uint8_t low = setup->min_keycode;
  std::unique_ptr<xcb_get_keyboard_mapping_reply_t, void (*)(void*)> map(
      xcb_get_keyboard_mapping_reply(
          x, xcb_get_keyboard_mapping(x, low, static_cast<uint8_t>(setup->max_keycode - low + 1)), nullptr),
      std::free);
  if (!map) return;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
  const int count = xcb_get_keyboard_mapping_keysyms_length(map.get());
  xcb_keycode_t shift = 0;
  for (int i = 0; i < count && shift == 0; ++i) {
    if (syms[i] == kShiftLeft) shift = static_cast<xcb_keycode_t>(low + i / map->keysyms_per_keycode);
  }
  if (shift == 0) return;
  for (const uint8_t type : {uint8_t{XCB_KEY_PRESS}, uint8_t{XCB_KEY_RELEASE}}) {
    xcb_key_press_event_t key{};
    key.response_type = type;
    key.detail = shift;
    key.root = root;
    key.event = window;
    key.same_screen = 1;
    xcb_send_event(x, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&key));
  }
  xcb_flush(x);
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  long settleMs = 1000;
  int windows = 1;
  while (first + 1 < argc && argv[first][0] == '-') {
    if (std::strcmp(argv[first], "--settle") == 0) {
      settleMs = std::strtol(argv[first + 1], nullptr, 10);
    } else if (std::strcmp(argv[first], "--windows") == 0) {
      windows = static_cast<int>(std::strtol(argv[first + 1], nullptr, 10));
    } else {
      break;
    }
    first += 2;
  }
  if (first >= argc || windows < 1) {
    return fail("usage: startup-probe [--windows N] [--settle MS] PROGRAM [ARGS...]");
  }

  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x) != 0) return fail("cannot open the display");
  const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> closer(x, xcb_disconnect);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const xcb_atom_t protocols = atom(x, "WM_PROTOCOLS");
  const xcb_atom_t ping = atom(x, "_NET_WM_PING");
  // Maps are seen as the root's substructure; Qt sends its answer to a ping
  // to the root's structure.
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);

  const auto start = Clock::now();
  const auto sinceStart = [&start] {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };
  const pid_t child = fork();
  if (child < 0) return fail("cannot fork");
  if (child == 0) {
    execvp(argv[first], argv + first);
    _exit(127);
  }

  double firstMap = -1, firstReady = -1, lastMap = -1, lastReady = -1;
  xcb_window_t lastWindow = XCB_WINDOW_NONE;
  int mapped = 0;
  uint32_t pingStamp = 0;
  pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
  while (lastReady < 0) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(x)) {
      const int type = event->response_type & 0x7f;
      if (type == XCB_MAP_NOTIFY) {
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
        if (!map->override_redirect && ++mapped <= windows) {
          const double now = sinceStart();
          if (mapped == 1) firstMap = now;
          if (mapped == windows) {
            lastMap = now;
            lastWindow = map->window;
          }
          // The program answers on the root window once its loop gets to it.
          xcb_client_message_event_t message{};
          message.response_type = XCB_CLIENT_MESSAGE;
          message.format = 32;
          message.window = map->window;
          message.type = protocols;
          message.data.data32[0] = ping;
          message.data.data32[1] = ++pingStamp;
          message.data.data32[2] = map->window;
          xcb_send_event(x, 0, map->window, XCB_EVENT_MASK_NO_EVENT,
                         reinterpret_cast<const char*>(&message));
          xcb_flush(x);
        }
      } else if (type == XCB_CLIENT_MESSAGE) {
        const auto* reply = reinterpret_cast<xcb_client_message_event_t*>(event);
        if (reply->type == protocols && reply->data.data32[0] == ping) {
          const double now = sinceStart();
          if (reply->data.data32[1] == 1 && firstReady < 0) firstReady = now;
          if (static_cast<int>(reply->data.data32[1]) == windows) lastReady = now;
        }
      }
      std::free(event);
    }
    if (lastReady >= 0) break;
    if (waitpid(child, nullptr, WNOHANG) == child) return fail("the program ended before it was ready");
    if (poll(&fd, 1, 15000) == 0) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      return fail("the program was not ready within 15 s");
    }
  }

  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const long hwmAt300 = memoryOf(child, "VmHWM");
  pressShift(x, root, lastWindow);
  std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
  const long hwmAfterKey = memoryOf(child, "VmHWM");
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  std::printf("%.1f %.1f %.1f %.1f %ld %ld\n", firstMap, firstReady, lastMap, lastReady, hwmAt300,
              hwmAfterKey);
  return 0;
}
