/*
 * Keeps a station log shared through a Redis stream, with two background threads that each hold a
 * connection of their own. The reader follows the stream with XREAD and collects entries and
 * notes; the writer sends queued events and sets or draws serial numbers. Both trade with the
 * calling thread through one Shared block under its mutex, and an eventfd becomes readable when
 * there is something for TakeChanges to fetch. Join starts the threads, and Stop, which the
 * destructor also calls, ends them within a bounded time.
 */
#include "platform/net/redis_station_net.h"

#include <hiredis/hiredis.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/linux/signal_stack.h"

namespace zvk::platform::net {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kRetryPeriod = 1s;
constexpr timeval kConnectTimeout{1, 0};
constexpr timeval kCommandTimeout{3, 0};
// The reader blocks this long in one XREAD; a connection that broke without
// a word (a cable pulled) is noticed within it and the command timeout.
constexpr const char* kBlockMilliseconds = "20000";
// The 20 s block plus the 3 s of a command: with a shorter limit a quiet stream would look like a
// broken connection.
constexpr timeval kReaderTimeout{23, 0};
constexpr const char* kBatch = "500";
// What one entry may hold; a longer text is no event of ours.
constexpr std::size_t kEntryTextMax = 512;
// A stream id is two 64-bit numbers joined by a dash: 20 + 1 + 20 characters at most.
constexpr std::size_t kEntryIdMax = 41;
constexpr std::size_t kNotesKept = 20;

// Raises the counter to the floor, then takes the next number.
constexpr const char* kNextSerialScript =
    "local c = tonumber(redis.call('GET', KEYS[1]) or '0') or 0 "
    "local f = tonumber(ARGV[1]) or 0 "
    "if c < f then redis.call('SET', KEYS[1], f) end "
    "return redis.call('INCR', KEYS[1])";

struct ReplyFree {
  void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;
struct ContextFree {
  void operator()(redisContext* context) const { redisFree(context); }
};
using Context = std::unique_ptr<redisContext, ContextFree>;

// The words go out with their lengths, not through a format string, so spaces or percent signs in
// an event stay part of one argument. The pointers borrow from words, which outlives the call.
Reply Command(redisContext& context, const std::vector<std::string>& words) {
  std::vector<const char*> argv;
  std::vector<std::size_t> lengths;
  for (const std::string& word : words) {
    argv.push_back(word.data());
    lengths.push_back(word.size());
  }
  return Reply(static_cast<redisReply*>(
      redisCommandArgv(&context, static_cast<int>(argv.size()), argv.data(), lengths.data())));
}

// A null reply means the connection failed; an error reply means that the server answered and
// refused.
bool Failed(const Reply& reply) { return !reply || reply->type == REDIS_REPLY_ERROR; }

// The view points into the reply and must not outlive it. A null reply or one of another type
// gives an empty view.
std::string_view Text(const redisReply* reply) {
  if (!reply || (reply->type != REDIS_REPLY_STRING && reply->type != REDIS_REPLY_STATUS) || !reply->str) return {};
  return {reply->str, reply->len};
}

// An accepted id is sent back as the start of the next XREAD, so only digits and dashes pass.
bool PlausibleId(std::string_view id) {
  if (id.empty() || id.size() > kEntryIdMax) return false;
  for (char c : id)
    if (!(c >= '0' && c <= '9') && c != '-') return false;
  return true;
}

// The entries of an XREAD answer: [[key, [[id, [field, value, ...]], ...]]].
// False when the answer is not of that shape (then nothing is taken).
bool TakeStreamReply(const redisReply* reply, std::vector<NetEntry>& entries, std::vector<std::string>& notes,
                     std::string& last_id) {
  // XREAD answers nil when it has no newer entries, with or without BLOCK; that is a good answer
  // with nothing in it.
  if (reply->type == REDIS_REPLY_NIL) return true;
  if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 1) return false;
  const redisReply* stream = reply->element[0];
  if (stream->type != REDIS_REPLY_ARRAY || stream->elements != 2) return false;
  const redisReply* list = stream->element[1];
  if (list->type != REDIS_REPLY_ARRAY) return false;
  for (std::size_t i = 0; i < list->elements; ++i) {
    const redisReply* entry = list->element[i];
    if (entry->type != REDIS_REPLY_ARRAY || entry->elements != 2) return false;
    const std::string_view id = Text(entry->element[0]);
    if (!PlausibleId(id)) return false;
    last_id = std::string(id);
    const redisReply* fields = entry->element[1];
    std::optional<std::string_view> text;
    if (fields->type == REDIS_REPLY_ARRAY && fields->elements == 2 && Text(fields->element[0]) == "e")
      text = Text(fields->element[1]);
    // last_id already stands on this entry, so the next XREAD starts after it: an unusable entry
    // costs one note and is not read again and again.
    if (!text || text->size() > kEntryTextMax) {
      notes.push_back("stream entry " + last_id + ": not an event of a position");
      continue;
    }
    entries.push_back({last_id, std::string(*text)});
  }
  return true;
}

}  // namespace

// Owned jointly by the RedisStationNet and both threads, so a detached thread still finds it
// alive, and the eventfd closes with the last owner. Host, port, password and keys are written
// before the threads start and read without the lock.
struct RedisStationNet::Shared {
  ~Shared() {
    if (wake_fd >= 0) close(wake_fd);
  }

  // Adds one to the eventfd's counter; several wakes before a read merge into one. The descriptor
  // is non-blocking, so calling this under the mutex holds nobody up.
  void Wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(wake_fd, &one, sizeof one);
  }
  // Sleeps for the time or until Stop; false after Stop.
  bool Rest(Clock::duration time) {
    std::unique_lock lock(mutex);
    // The condition variable is also notified for new work; the predicate keeps such a notice from
    // cutting the rest short.
    changed.wait_for(lock, time, [this] { return stop; });
    return !stop;
  }
  void SetUp(bool& flag, bool up) {
    std::lock_guard lock(mutex);
    // A retry that fails like the one before it changes nothing and wakes nobody.
    if (flag == up) return;
    flag = up;
    Wake();
  }
  void Note(std::string note) {
    std::lock_guard lock(mutex);
    // Notes beyond the limit are dropped until TakeChanges empties the list.
    if (notes.size() < kNotesKept) notes.push_back(std::move(note));
    Wake();
  }

  // A connection that answers, with the password given when there is one;
  // none after a fault.
  Context Connect(timeval timeout) {
    Context context(redisConnectWithTimeout(host.c_str(), port, kConnectTimeout));
    if (!context || context->err) return nullptr;
    redisSetTimeout(context.get(), timeout);
    redisEnableKeepAlive(context.get());
    if (!password.empty()) {
      const Reply reply = Command(*context, {"AUTH", password});
      if (Failed(reply)) {
        // No reply at all is a lost connection and not a refusal, so it leaves no note.
        if (reply && !password_refused) {
          password_refused = true;
          Note("ZVKLOG_NET: the server refused the password");
        }
        return nullptr;
      }
    }
    // An open socket does not show that commands are accepted: a server that wants a password
    // answers PING with an error.
    const Reply pong = Command(*context, {"PING"});
    if (Failed(pong)) return nullptr;
    return context;
  }

  std::string host;
  int port = kRedisPort;
  std::string password;
  std::string stream_key, serial_key;
  int wake_fd = -1;

  std::mutex mutex;
  std::condition_variable changed;
  bool stop = false;
  int ended = 0;  // threads that have left
  std::condition_variable ending;
  bool password_refused = false;

  // The reader's side.
  bool reader_up = false;
  int reader_fd = -1;  // shut down by Stop to end a blocking XREAD
  // Set at the first empty answer and left set through reconnections, as the reader goes on from
  // its last id.
  bool caught_up = false;
  std::vector<NetEntry> entries;
  std::vector<std::string> notes;

  // The writer's side.
  bool writer_up = false;
  std::deque<std::string> outbox;
  std::optional<long> set_serial;
  // Numbers of the latest question and of the latest one closed; while they differ, the writer has
  // a serial number to fetch.
  std::uint64_t serial_asked = 0, serial_answered = 0;
  long serial_floor = 0;
  std::optional<long> serial_answer;
};

RedisStationNet::RedisStationNet(std::optional<std::string_view> net, std::optional<std::string_view> position,
                                 std::optional<std::string_view> password, std::string_view host_name)
    : shared_(std::make_shared<Shared>()) {
  NetChoiceResult parsed = ParseNetChoice(net);
  problem_ = parsed.problem;
  choice_ = parsed.choice;
  // A bad position name switches the network off even when the server address was good, and its
  // problem replaces an earlier one.
  if (position && !position->empty() && !ValidPosition(*position)) {
    problem_ = "ZVKLOG_POSITION: 1 to 12 letters, digits, - or _; running alone";
    choice_.reset();
  }
  position_ = position && !position->empty() ? std::string(*position) : PositionOfHost(host_name);
  if (!choice_) return;
  shared_->host = choice_->host;
  shared_->port = choice_->port;
  if (password) shared_->password = std::string(*password);
  shared_->wake_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

RedisStationNet::~RedisStationNet() { Stop(); }

int RedisStationNet::wake_fd() const { return shared_->wake_fd; }

std::string RedisStationNet::TakeProblem() { return std::exchange(problem_, {}); }

std::string RedisStationNet::ServerName() const {
  if (!choice_) return "";
  // ParseNetChoice lets no colon into a plain host name, so a colon marks an IPv6 address, shown
  // as [::1]:6379.
  const bool ipv6 = choice_->host.find(':') != std::string::npos;
  return (ipv6 ? "[" + choice_->host + "]" : choice_->host) + ":" + std::to_string(choice_->port);
}

void RedisStationNet::Join(const std::string& name) {
  if (!choice_ || reader_.joinable()) return;
  shared_->stream_key = "zvklog:" + name + ":log";
  shared_->serial_key = "zvklog:" + name + ":serial";
  // Each thread holds its own copy of the shared pointer and none of this object, which may be
  // gone before a detached thread ends.
  reader_ = std::thread([shared = shared_] { RunReader(*shared); });
  writer_ = std::thread([shared = shared_] { RunWriter(*shared); });
}

void RedisStationNet::Stop() {
  constexpr auto kEndingTime = 1500ms;
  if (!reader_.joinable()) return;
  std::unique_lock lock(shared_->mutex);
  shared_->stop = true;
  // Ends an XREAD that could otherwise block for up to 20 s.
  if (shared_->reader_fd >= 0) shutdown(shared_->reader_fd, SHUT_RDWR);
  shared_->changed.notify_all();
  // The wait gives up the mutex, which both threads need in order to count themselves out.
  const bool ended = shared_->ending.wait_for(lock, kEndingTime, [this] { return shared_->ended == 2; });
  lock.unlock();
  for (std::thread* thread : {&reader_, &writer_}) {
    if (ended) {
      thread->join();
    } else {
      // A thread still inside a slow connect or command is left to finish by itself, so that the
      // program's exit does not wait for the network.
      thread->detach();
    }
  }
}

void RedisStationNet::RunReader(Shared& shared) {
  const posix::AlternateSignalStack signal_stack;
  // Starts before the first entry, so the whole stream is read. It lives outside the connection
  // loop, so a new connection resumes after the last entry read.
  std::string last_id = "0";
  for (;;) {
    Context context = shared.Connect(kReaderTimeout);
    {
      std::lock_guard lock(shared.mutex);
      // Under the mutex, Stop either finds this descriptor and shuts it down, or has set stop
      // before, and the loop below sees that before it reads.
      if (context && !shared.stop) shared.reader_fd = context->fd;
    }
    if (context) shared.SetUp(shared.reader_up, true);
    while (context) {
      bool caught_up = false;
      {
        std::lock_guard lock(shared.mutex);
        caught_up = shared.caught_up;
        if (shared.stop) break;
      }
      std::vector<std::string> words{"XREAD", "COUNT", kBatch};
      // Without BLOCK the end of the stream answers at once. With 1200 entries the batches are
      // 500, 500 and 200, and the empty fourth answer marks the reader as caught up.
      if (caught_up) words.insert(words.end(), {"BLOCK", kBlockMilliseconds});
      words.insert(words.end(), {"STREAMS", shared.stream_key, last_id});
      const Reply reply = Command(*context, words);
      std::vector<NetEntry> entries;
      std::vector<std::string> notes;
      if (Failed(reply) || !TakeStreamReply(reply.get(), entries, notes, last_id)) break;
      std::lock_guard lock(shared.mutex);
      // Notes count too: a batch made up of refused entries is not yet the end.
      const bool reached_end = entries.empty() && notes.empty();
      if (!caught_up && reached_end) shared.caught_up = true;
      for (NetEntry& entry : entries) shared.entries.push_back(std::move(entry));
      for (std::string& note : notes)
        if (shared.notes.size() < kNotesKept) shared.notes.push_back(std::move(note));
      // A block that ran out with nothing new wakes nobody; reaching the end for the first time
      // does, and releases WaitCaughtUp.
      if (!reached_end || shared.caught_up != caught_up) {
        shared.Wake();
        shared.changed.notify_all();
      }
    }
    {
      std::lock_guard lock(shared.mutex);
      // Withdrawn before the context closes it, or Stop could shut down another file that was
      // given the same number.
      shared.reader_fd = -1;
    }
    context.reset();
    shared.SetUp(shared.reader_up, false);
    if (!shared.Rest(kRetryPeriod)) break;
  }
  std::lock_guard lock(shared.mutex);
  ++shared.ended;
  shared.ending.notify_all();
}

// Waits for work, copies it under the mutex and talks to the server without it, so callers are not
// held up by the network. Each round handles a serial to set, then a question, then one event, and
// a fault skips the rest of the round.
void RedisStationNet::RunWriter(Shared& shared) {
  const posix::AlternateSignalStack signal_stack;
  Context context;
  for (;;) {
    if (!context) {
      context = shared.Connect(kCommandTimeout);
      shared.SetUp(shared.writer_up, context != nullptr);
      if (!context) {
        if (!shared.Rest(kRetryPeriod)) break;
        continue;
      }
    }
    std::optional<std::string> event;
    std::optional<long> set_serial;
    std::optional<std::pair<std::uint64_t, long>> ask;
    {
      std::unique_lock lock(shared.mutex);
      shared.changed.wait(lock, [&] {
        return shared.stop || !shared.outbox.empty() || shared.set_serial ||
               shared.serial_asked != shared.serial_answered;
      });
      if (shared.stop) break;
      set_serial = shared.set_serial;
      if (shared.serial_asked != shared.serial_answered) ask = {shared.serial_asked, shared.serial_floor};
      if (!shared.outbox.empty()) event = shared.outbox.front();
    }
    bool fault = false;
    if (set_serial) {
      fault = Failed(Command(*context, {"SET", shared.serial_key, std::to_string(*set_serial)}));
      std::lock_guard lock(shared.mutex);
      // If SetSerial stored another value during the command, that one stays and goes out in the
      // next round.
      if (!fault && shared.set_serial == set_serial) shared.set_serial.reset();
    }
    if (!fault && ask) {
      const Reply reply =
          Command(*context, {"EVAL", kNextSerialScript, "1", shared.serial_key, std::to_string(ask->second - 1)});
      // The script raises the counter to floor - 1 and then adds one. With floor 100, a counter at
      // 40 gives 100 and a counter at 150 gives 151.
      fault = Failed(reply);
      std::lock_guard lock(shared.mutex);
      // An answer too late for its question is dropped: the number is a gap.
      if (!fault && reply->type == REDIS_REPLY_INTEGER) {
        shared.serial_answer = static_cast<long>(reply->integer);
        // Closes the question that was copied, not the latest one, so a question asked meanwhile
        // stays open.
        shared.serial_answered = ask->first;
        shared.changed.notify_all();
      }
      if (!fault && reply->type != REDIS_REPLY_INTEGER) shared.serial_answered = ask->first;
    }
    if (!fault && event) {
      fault = Failed(Command(*context, {"XADD", shared.stream_key, "*", "e", *event}));
      std::lock_guard lock(shared.mutex);
      // The event leaves the queue after the server took it; after a fault it stays first in line
      // for the next connection. No other code removes events, so the front is still the one sent.
      if (!fault && !shared.outbox.empty()) shared.outbox.pop_front();
    }
    if (fault) {
      context.reset();
      shared.SetUp(shared.writer_up, false);
    }
  }
  std::lock_guard lock(shared.mutex);
  ++shared.ended;
  shared.ending.notify_all();
}

NetChanges RedisStationNet::TakeChanges() {
  NetChanges changes;
  if (!choice_) return changes;
  std::lock_guard lock(shared_->mutex);
  std::uint64_t count = 0;
  // Resets the eventfd under the mutex that also covers each Wake, so news added after the swap
  // makes it readable again.
  [[maybe_unused]] const auto read_bytes = read(shared_->wake_fd, &count, sizeof count);
  changes.entries.swap(shared_->entries);
  changes.notes.swap(shared_->notes);
  changes.caught_up = shared_->caught_up;
  changes.connected = shared_->reader_up && shared_->writer_up;
  return changes;
}

bool RedisStationNet::WaitCaughtUp(MonoTime deadline) {
  if (!choice_) return false;
  std::unique_lock lock(shared_->mutex);
  return shared_->changed.wait_until(lock, deadline, [this] { return shared_->caught_up; });
}

void RedisStationNet::Send(const std::string& text) {
  if (!choice_) return;
  {
    std::lock_guard lock(shared_->mutex);
    // Events queue up while the connection is down and go out in order once it is back.
    shared_->outbox.push_back(text);
  }
  shared_->changed.notify_all();
}

std::optional<long> RedisStationNet::NextSerial(long floor, Milliseconds wait) {
  if (!choice_) return std::nullopt;
  std::unique_lock lock(shared_->mutex);
  // With the writer offline the caller learns at once that there is no number, without using up
  // its wait.
  if (!shared_->writer_up) return std::nullopt;
  const std::uint64_t asked = ++shared_->serial_asked;
  shared_->serial_floor = floor;
  // Clears the answer to an earlier question so that it cannot be taken for this one.
  shared_->serial_answer.reset();
  shared_->changed.notify_all();
  shared_->changed.wait_for(lock, wait, [&] { return shared_->serial_answered >= asked; });
  // The time ran out. The question stays open for the writer, and the next call asks under a
  // higher number.
  if (shared_->serial_answered < asked) return std::nullopt;
  return shared_->serial_answer;
}

void RedisStationNet::SetSerial(long value) {
  if (!choice_) return;
  {
    std::lock_guard lock(shared_->mutex);
    // Holds one value: a second call before the writer gets to it replaces the first.
    shared_->set_serial = value;
  }
  shared_->changed.notify_all();
}

}  // namespace zvk::platform::net
