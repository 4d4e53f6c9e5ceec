#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "common/FileDescriptor.h"
#include "sound/PulseProtocol.h"
#include "sound/WavClip.h"

namespace zd {

// Where the sound server listens, in the order to try: the unix sockets
// PULSE_SERVER names (as "unix:PATH" or an absolute path; other kinds of
// address are passed over), else the user's socket in the runtime folder,
// else the system's.
std::vector<std::string> pulseSocketPaths(const char* pulseServer, const char* runtimeFolder);

// The server's cookie, a secret: the file PULSE_COOKIE names, else
// ~/.config/pulse/cookie, else ~/.pulse-cookie, when it is a regular file
// (not a link) of exactly the cookie's length; zeros otherwise, and the
// server goes by the credentials the connection sends.
std::array<std::uint8_t, pulse::kCookieBytes> readPulseCookie(const char* cookieFile,
                                                               const char* home);

// A client of a PulseAudio or PipeWire sound server over its native
// protocol, playing one clip at a time. The connection lives on a thread of
// its own, which answers the server's requests for samples at once, however
// busy the thread that plays is. Every play ends: when its last sample has
// been heard, when a later play replaces it, or at once when there is no
// server, the server refuses it or the connection breaks (which the next
// play then makes anew). A server is never started.
class PulseClient {
 public:
  // ended(n) runs on the client's thread once every play up to the n-th is over.
  PulseClient(std::string applicationName, std::function<void(std::uint64_t)> ended);
  ~PulseClient();
  PulseClient(const PulseClient&) = delete;
  PulseClient& operator=(const PulseClient&) = delete;

  // Stops the clip playing, if any, and plays this one; the play's number,
  // counted from 1.
  std::uint64_t play(WavClip clip);

 private:
  // A play goes through these stages, each but the last waiting for the
  // server's answer to a command (its tag).
  enum class Stage { Connecting, Creating, Streaming, Draining, Timing, Heard };
  struct Play {
    std::uint64_t number = 0;
    WavClip clip;
    pulse::PcmFormat pcm;
    Stage stage = Stage::Connecting;
    std::uint32_t awaited = 0;     // the tag of the answer its stage waits for
    std::uint32_t channel = 0;     // of its stream, from Streaming on
    std::size_t written = 0;       // bytes of the clip sent
    std::uint32_t requested = 0;   // bytes the server asked for and has not had
    std::chrono::steady_clock::time_point asked;      // the timing
    std::chrono::steady_clock::time_point lastHeard;  // when Heard ends
  };

  void run();
  void take();  // the play handed over, if any
  void connect();
  void disconnect();
  void start();  // the current play's stream
  void feed();
  void finish();  // the current play, now
  void reportEnded(std::uint64_t through);

  bool receive();  // false: the connection is lost or broken
  bool handle(std::span<const std::uint8_t> payload);  // false: the server broke the protocol
  bool handleReply(std::uint32_t tag, pulse::TagReader rest);
  bool handleError(std::uint32_t tag);  // false: the server refused the client
  void send(std::vector<std::uint8_t> packet);
  bool flush();
  std::uint32_t nextTag() { return tag_++; }

  const std::string applicationName_;
  const std::vector<std::string> socketPaths_;
  const std::string cookieFile_, home_;
  const std::function<void(std::uint64_t)> ended_;
  FileDescriptor wake_;  // an eventfd: a play handed over, or the end

  std::mutex mutex_;  // guards the next three
  std::uint64_t plays_ = 0;
  std::optional<Play> handed_;
  bool quit_ = false;

  // The client's thread alone uses these.
  FileDescriptor socket_;
  bool credentialsSent_ = false;
  std::optional<std::uint32_t> authTag_, nameTag_;  // their answers still to come
  std::uint32_t version_ = 0;  // once the server has accepted the client
  bool ready_ = false;
  std::uint32_t tag_ = 0;
  std::uint32_t syncGroup_ = 0;
  std::vector<std::uint8_t> in_, out_;
  std::size_t outSent_ = 0;  // the part of out_ the socket has taken
  std::optional<Play> play_;
  std::vector<std::uint32_t> abandoned_;  // creations whose streams go once made
  std::uint64_t reported_ = 0;

  std::thread thread_;  // last: it uses everything above
};

}  // namespace zd
