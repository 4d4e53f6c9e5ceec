// The client's conversation with a sound server that a test scripts, for
// what a real server does not show: refusals, a server that goes away, a
// hostile one. The real server's tests (window_tests) show the sound.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "common/FileDescriptor.h"
#include "sound/PulseClient.h"
#include "tests/sound/PulseReplyProperties.h"
#include "tests/support/ScratchFolder.h"

namespace zd::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using pulse::Command;
using namespace std::chrono_literals;

// A bound on every wait, which only a fault reaches.
constexpr int kPatienceMs = 5000;

// On a samples channel, or when messageOf() cannot read the payload, command and tag stay 0.
struct Packet {
  std::uint32_t channel = 0;
  Bytes payload;
  std::uint32_t command = 0;  // of a command
  std::uint32_t tag = 0;
};

// One end of the conversation on a listening socket in a scratch folder,
// which the client is pointed at through PULSE_SERVER.
class ScriptedServer {
 public:
  ScriptedServer() : listening_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = folder_.file("native");
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    EXPECT_EQ(::bind(listening_.get(), reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The backlog lets a client's connect() complete before the test calls accept(), so one thread
    // can start the client and then serve it.
    EXPECT_EQ(::listen(listening_.get(), 4), 0);
    ::setenv("PULSE_SERVER", ("unix:" + path).c_str(), 1);
  }
  ~ScriptedServer() { ::unsetenv("PULSE_SERVER"); }

  // The next connection, with its first packet's credentials checked.
  ::testing::AssertionResult accept() {
    if (!readable(listening_.get())) return ::testing::AssertionFailure() << "no connection";
    client_.reset(::accept4(listening_.get(), nullptr, nullptr, SOCK_CLOEXEC));
    // recvmsg() hands over credentials only while SO_PASSCRED is on for the receiving socket, so
    // it is set before the first read.
    const int on = 1;
    ::setsockopt(client_.get(), SOL_SOCKET, SO_PASSCRED, &on, sizeof on);
    return ::testing::AssertionSuccess();
  }
  // Accepts the client as PulseAudio 16 does, by its credentials.
  void acceptClient() {
    // A failed ASSERT leaves only this function; the test that called it runs on.
    ASSERT_TRUE(accept());
    const Packet auth = next();
    ASSERT_EQ(auth.command, static_cast<std::uint32_t>(Command::Auth));
    ASSERT_TRUE(credentialsSeen_) << "the first packet carried no credentials";
    // The protocol tests expect an answer of 35 to settle on version 32, which is why the replies
    // in these tests are laid out for 32.
    reply(auth.tag, u32Values({35}));
    const Packet name = next();
    ASSERT_EQ(name.command, static_cast<std::uint32_t>(Command::SetClientName));
    reply(name.tag, u32Values({1}));
  }

  // The next packet; an empty one with channel 0 once the client has closed.
  Packet next() {
    Packet packet;
    Bytes descriptor = read(pulse::kDescriptorBytes);
    // read() returns nothing both when the client has closed and when kPatienceMs runs out, so
    // callers cannot tell the two apart.
    if (descriptor.empty()) return packet;
    const pulse::Descriptor d = pulse::descriptorOf(
        std::span<const std::uint8_t, pulse::kDescriptorBytes>(descriptor.data(), descriptor.size()));
    packet.channel = d.channel;
    packet.payload = read(d.length);
    if (packet.channel == pulse::kCommandChannel) {
      if (const auto message = pulse::messageOf(packet.payload)) {
        packet.command = message->command;
        packet.tag = message->tag;
      }
    }
    return packet;
  }
  // The next command, passing over samples; their bytes are counted.
  Packet nextCommand() {
    for (;;) {
      Packet packet = next();
      if (packet.channel != pulse::kCommandChannel) {
        // An empty payload off the command channel is how next() marks the end of the
        // conversation. Returning it stops the loop, and its command of 0 then fails the caller's
        // comparison.
        if (packet.payload.empty()) return packet;
        samplesHeard += packet.payload.size();
        continue;
      }
      return packet;
    }
  }
  // Throws away whatever the client still sends until recv() reports the end. An error counts as
  // closed too, since a peer that closes with data unread can show as a reset instead of 0.
  // Silence for kPatienceMs gives false.
  bool closedByClient() {
    char byte = 0;
    while (readable(client_.get())) {
      if (::recv(client_.get(), &byte, 1, 0) <= 0) return true;
    }
    return false;
  }

  void send(const Bytes& packet) {
    // MSG_NOSIGNAL turns a write to a closed connection into a failed assertion instead of a
    // SIGPIPE that would kill the test process.
    ASSERT_EQ(::send(client_.get(), packet.data(), packet.size(), MSG_NOSIGNAL),
              static_cast<ssize_t>(packet.size()));
  }
  // A command's packet around the payload after its command and tag.
  void command(Command command, std::uint32_t tag, const Bytes& rest) {
    // The writer's packet holds only the command and tag, so its descriptor states a length that
    // is too short once the rest is appended; the loop below writes it again.
    Bytes packet = pulse::TagWriter(command, tag).packet();
    packet.insert(packet.end(), rest.begin(), rest.end());
    const auto length = static_cast<std::uint32_t>(packet.size() - pulse::kDescriptorBytes);
    // The length is big-endian and leaves out the descriptor. A request with two numbers has 10
    // bytes of command and tag and 10 of values, so 20, written 0, 0, 0, 0x14.
    for (std::size_t i = 0; i < 4; ++i) {
      packet[i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
    }
    send(packet);
  }
  void reply(std::uint32_t tag, const Bytes& rest) { command(Command::Reply, tag, rest); }
  void refuse(std::uint32_t tag) { command(Command::Error, tag, u32Values({3})); }
  void hangUp() { client_.reset(); }

  // Added to by nextCommand() only; sample packets taken with next() are not counted.
  // serveWholePlay() sets it back to 0.
  std::size_t samplesHeard = 0;

 private:
  static bool readable(int fd) {
    pollfd polled{fd, POLLIN, 0};
    // A hang-up also makes poll() return 1, so the read that follows sees the end at once instead
    // of waiting out the time.
    return ::poll(&polled, 1, kPatienceMs) == 1;
  }
  Bytes read(std::size_t bytes) {
    // Gives all the bytes asked for or none: a stream socket may deliver a packet in pieces, so it
    // reads on until the count is reached. Asking for 0 bytes returns at once, without touching
    // the socket.
    Bytes out(bytes);
    std::size_t used = 0;
    while (used < bytes) {
      if (!readable(client_.get())) return {};
      iovec data{out.data() + used, bytes - used};
      // CMSG_FIRSTHDR reads this buffer as a cmsghdr, so it needs that type's alignment. recvmsg()
      // overwrites the lengths in the message, hence a new one for each round.
      alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))] = {};
      msghdr message{};
      message.msg_iov = &data;
      message.msg_iovlen = 1;
      message.msg_control = control;
      message.msg_controllen = sizeof control;
      const ssize_t got = ::recvmsg(client_.get(), &message, 0);
      if (got <= 0) return {};
      if (const cmsghdr* header = CMSG_FIRSTHDR(&message);
          header != nullptr && header->cmsg_type == SCM_CREDENTIALS) {
        ucred credentials{};
        std::memcpy(&credentials, CMSG_DATA(header), sizeof credentials);
        // The client runs inside the test's process, so its credentials must be the test's own
        // user and process id. Every message with credentials sets this again, so acceptClient()
        // looks right after the first packet.
        credentialsSeen_ = credentials.uid == ::getuid() && credentials.pid == ::getpid();
      }
      used += static_cast<std::size_t>(got);
    }
    return out;
  }

  ScratchFolder folder_;
  FileDescriptor listening_;
  FileDescriptor client_;
  bool credentialsSeen_ = false;
};

// The plays the client has reported over.
class EndedPlays {
 public:
  // The callback keeps a pointer to this object, which must therefore outlive the client that
  // holds it.
  std::function<void(std::uint64_t)> callback() {
    return [this](std::uint64_t play) {
      const std::lock_guard lock(mutex_);
      through_ = play;
      changed_.notify_all();
    };
  }
  bool over(std::uint64_t play) {
    std::unique_lock lock(mutex_);
    // The condition is tested before waiting, so a report that came earlier is not missed. Any
    // later play's number will do as well: once 2 is reported, over(1) is true.
    return changed_.wait_for(lock, std::chrono::milliseconds(kPatienceMs),
                             [&] { return through_ >= play; });
  }
  std::uint64_t through() {
    const std::lock_guard lock(mutex_);
    return through_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::uint64_t through_ = 0;
};

WavClip clipOf(std::size_t bytes) {
  // A frame is 2 bytes here, so sizes should be even; 2000 bytes are 1000 frames, about 23 ms.
  WavClip clip;
  clip.channels = 1;
  clip.bitsPerSample = 16;
  clip.rate = 44100;
  clip.samples.assign(bytes, 0x11);
  return clip;
}

// The stream a command names after its command and tag.
std::uint32_t channelOf(const Packet& command) {
  pulse::TagReader reader(command.payload);
  // The first two values are the command and its tag, which have to be read to reach the third.
  reader.u32();
  reader.u32();
  return reader.u32();
}

// Plays a clip to its end as a server does: creation, requests, drain, latency.
void serveWholePlay(ScriptedServer& server, std::size_t clipBytes, std::uint32_t channel) {
  const Packet create = server.nextCommand();
  ASSERT_EQ(create.command, static_cast<std::uint32_t>(Command::CreatePlaybackStream));
  // The creation asks for 4000 bytes and the request below for 100000 more, which together exceed
  // the clips passed in, so the client never has to wait for another request.
  server.reply(create.tag, createdReply(32, channel, 4000));
  server.command(Command::Request, 0xFFFFFFFF, u32Values({channel, 100000}));
  // Reset after the creation, because the nextCommand() that fetched it may have counted samples
  // left over from a stopped play. The samples of this one are counted while waiting for the
  // drain.
  server.samplesHeard = 0;
  const Packet drain = server.nextCommand();
  ASSERT_EQ(drain.command, static_cast<std::uint32_t>(Command::DrainPlaybackStream));
  EXPECT_EQ(server.samplesHeard, clipBytes);
  server.reply(drain.tag, {});
  const Packet latency = server.nextCommand();
  ASSERT_EQ(latency.command, static_cast<std::uint32_t>(Command::GetPlaybackLatency));
  // With no sink latency and equal read and write positions nothing is left to be heard, so the
  // client is expected to delete the stream next.
  server.reply(latency.tag, latencyReply(32, 0, 0, 0));
  const Packet done = server.nextCommand();
  EXPECT_EQ(done.command, static_cast<std::uint32_t>(Command::DeletePlaybackStream));
}

// A client that a scripted server has accepted.
struct Conversation {
  Conversation() { server.acceptClient(); }
  // The next command, which must make a stream.
  Packet creation() {
    Packet create = server.nextCommand();
    // An EXPECT, since ASSERT returns without a value and cannot stand in a function that returns
    // one.
    EXPECT_EQ(create.command, static_cast<std::uint32_t>(Command::CreatePlaybackStream));
    return create;
  }

  // The order of these members matters. The server sets PULSE_SERVER and listens before the client
  // is built, and on the way out the client goes first, while the object its callback points to
  // still exists.
  ScriptedServer server;
  EndedPlays ended;
  PulseClient client{"test", ended.callback()};
};

TEST(PulseClient, PlaysAClipThroughAndAfterARefusedStreamPlaysTheNextOne) {
  Conversation c;
  const std::uint64_t refused = c.client.play(clipOf(2000));
  c.server.refuse(c.creation().tag);
  EXPECT_TRUE(c.ended.over(refused));

  // Served without another acceptClient(), so the refusal must have left the connection open. Of
  // the 9000 bytes, 4000 are covered by the creation and the rest by the request.
  const std::uint64_t played = c.client.play(clipOf(9000));
  serveWholePlay(c.server, 9000, 4);
  EXPECT_TRUE(c.ended.over(played));
}

TEST(PulseClient, ANewClipStopsTheOnePlaying) {
  Conversation c;
  ScriptedServer& server = c.server;
  // Only 2000 of the 100000 bytes are ever asked for, so this play cannot reach its end by itself.
  const std::uint64_t first = c.client.play(clipOf(100000));
  server.reply(c.creation().tag, createdReply(32, 2, 2000));
  // Its first samples show the client has its stream.
  ASSERT_EQ(server.next().channel, 2u);
  const std::uint64_t second = c.client.play(clipOf(600));
  EXPECT_TRUE(c.ended.over(first));
  const Packet stop = server.nextCommand();
  EXPECT_EQ(stop.command, static_cast<std::uint32_t>(Command::DeletePlaybackStream));
  EXPECT_EQ(channelOf(stop), 2u);
  serveWholePlay(server, 600, 3);
  EXPECT_TRUE(c.ended.over(second));
}

TEST(PulseClient, AServerThatGoesOrBreaksTheProtocolEndsThePlayAndTheNextOneConnectsAnew) {
  struct Case {
    const char* name;
    void (*act)(ScriptedServer&, const Packet& create);
    // False only where the server hangs up itself, as closedByClient() then has no connection to
    // watch.
    bool broken = true;  // the protocol, so that the client hangs up
  };
  const Case cases[] = {
      {"the server goes mid-play",
       [](ScriptedServer& server, const Packet& create) {
         // Asking for 10 of 50000 bytes leaves the play unfinished when the connection drops.
         server.reply(create.tag, createdReply(32, 1, 10));
         server.hangUp();
       },
       false},
      {"a packet longer than a client takes",
       [](ScriptedServer& server, const Packet&) {
         // The descriptor announces 0x7FFFFFFF bytes and none follow, so the client has to give up
         // on the descriptor alone.
         server.send({0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                      0, 0});
       }},
      {"a reply cut inside a value",
       [](ScriptedServer& server, const Packet& create) {
         // The type byte 'L' calls for four bytes, and two follow.
         server.reply(create.tag, {'L', 0, 0});
       }},
      {"a request without its size",
       [](ScriptedServer& server, const Packet&) {
         server.command(Command::Request, 0xFFFFFFFF, u32Values({1}));
       }},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    Conversation c;
    const std::uint64_t play = c.client.play(clipOf(50000));
    each.act(c.server, c.creation());
    EXPECT_TRUE(c.ended.over(play));
    if (each.broken) {
      // Checked before the next play, whose accept() replaces the connection being watched.
      EXPECT_TRUE(c.server.closedByClient());
    }

    // The play comes first: it is what makes the client connect again, and acceptClient() then
    // waits for that connection.
    const std::uint64_t next = c.client.play(clipOf(500));
    c.server.acceptClient();
    serveWholePlay(c.server, 500, 6);
    EXPECT_TRUE(c.ended.over(next));
  }
}

TEST(PulseClient, WithoutAServerEveryPlayEndsAtOnce) {
  ScratchFolder folder;
  ::setenv("PULSE_SERVER", ("unix:" + folder.file("none")).c_str(), 1);
  EndedPlays ended;
  {
    // The inner block destroys the client before through() is read, so no report can still arrive.
    PulseClient client("test", ended.callback());
    EXPECT_TRUE(ended.over(client.play(clipOf(500))));
    EXPECT_TRUE(ended.over(client.play(clipOf(500))));
  }
  ::unsetenv("PULSE_SERVER");
  // Plays are numbered from 1, so the second is 2.
  EXPECT_EQ(ended.through(), 2u);
}

TEST(PulseClient, FindsTheServersUnixSocketsOnly) {
  struct Case {
    const char* name;
    const char* server;
    const char* runtime;
    std::vector<std::string> paths;
  };
  // Entries of a list count when they are an absolute path, bare or after "unix:"; tcp, relative
  // and brace-prefixed ones are passed over. A null and an empty server both mean that none is
  // named, and a runtime folder that is not absolute is ignored.
  const Case cases[] = {
      {"the named ones, in order", "unix:/a/native tcp:host:4713 /b/native {id}unix:/c", "/run/u",
       {"/a/native", "/b/native"}},
      {"a named list without a socket names none", "tcp:host relative", "/run/u", {}},
      {"else the user's, then the system's", nullptr, "/run/u",
       {"/run/u/pulse/native", "/var/run/pulse/native"}},
      {"without a runtime folder, the system's", "", "relative", {"/var/run/pulse/native"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pulseSocketPaths(c.server, c.runtime), c.paths);
  }
}

TEST(PulseClient, ReadsTheCookieOnlyFromARegularFileOfItsLength) {
  ScratchFolder home;
  // The folder of the usual cookie exists but stays empty until the end, so the table's last case
  // finds the file missing.
  std::filesystem::create_directories(home.path() / ".config/pulse");
  // Different fill letters show which of the files a result came from.
  const std::string secret(pulse::kCookieBytes, 'c');
  const std::string legacy(pulse::kCookieBytes, 'l');
  const auto cookie = [](char fill) {
    std::array<std::uint8_t, pulse::kCookieBytes> out{};
    out.fill(static_cast<std::uint8_t>(fill));
    return out;
  };
  // Present during the whole table, so a refused named file that fell back on the legacy one would
  // show as 'l'.
  writeBytes(home.file(".pulse-cookie"), legacy);
  writeBytes(home.file("named"), secret);
  writeBytes(home.file("short"), secret.substr(1));
  // The target is itself a good cookie file, so only its being a link can refuse it.
  ASSERT_EQ(::symlink(home.file("named").c_str(), home.file("link").c_str()), 0);

  struct Case {
    const char* name;
    std::string named;
    std::array<std::uint8_t, pulse::kCookieBytes> cookie;
  };
  const Case cases[] = {
      {"the named file", home.file("named"), cookie('c')},
      {"a file too short", home.file("short"), cookie('\0')},
      {"a link", home.file("link"), cookie('\0')},
      {"a folder", home.file(".config"), cookie('\0')},
      {"none named: the legacy one when the usual one is missing", "", cookie('l')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readPulseCookie(c.named.empty() ? nullptr : c.named.c_str(), home.path().c_str()),
              c.cookie);
  }
  // Written only now, as the table's last case needs it absent. With both files present, 'c' shows
  // that the legacy one lost.
  writeBytes(home.file(".config/pulse/cookie"), secret);
  EXPECT_EQ(readPulseCookie(nullptr, home.path().c_str()), cookie('c')) << "the usual one first";
}

}  // namespace
}  // namespace zd::test
