#include "zvklog/trainer/pileup.h"

#include <algorithm>
#include <cmath>

#include "common/text.h"
#include "zvklog/cw/morse.h"
#include "zvklog/trainer/trainer.h"
#include "zvklog/trainer/training_run.h"

namespace zvk {
namespace {

using platform::MonoTime;

// A few voices are kept apart from the side tone's; ids wrap well before
// any caller is still heard.
constexpr int kLastVoice = 1000;
constexpr int kLongestDelayMs = 900;
constexpr int kShortestDelayMs = 60;
// Of a hundred callers: how many call nearly zero-beat, and how many a
// little outside the passband.
constexpr std::uint32_t kZeroBeatShare = 20;
constexpr std::uint32_t kOutsideShare = 15;
constexpr int kZeroBeatSpread = 25;
// One caller in four is a lid when lids are on.
constexpr std::uint32_t kLidOdds = 4;
constexpr double kWeakest = 0.35;

std::uint32_t Draw(RunState& st, std::uint32_t range) { return TrainerDraw(st, range); }

// A draw with the given mean from a Poisson distribution (Knuth's way).
int Poisson(RunState& st, double mean) {
  const double limit = std::exp(-mean);
  int k = 0;
  for (double p = TrainerUniform(st); p > limit; p *= TrainerUniform(st)) ++k;
  return k;
}

// A number sent wrong: its last digit another one.
std::string WrongNumber(RunState& st, std::string exchange) {
  for (auto it = exchange.rbegin(); it != exchange.rend(); ++it) {
    if (*it < '0' || *it > '9') continue;
    *it = static_cast<char>('0' + (*it - '0' + 1 + static_cast<int>(Draw(st, 8))) % 10);
    break;
  }
  return exchange;
}

int CallerTone(RunState& st) {
  const TrainingSettings& t = st.training.settings;
  const int half = t.bandwidth / 2;
  const std::uint32_t kind = Draw(st, 100);
  int offset;
  if (kind < kZeroBeatShare) {
    offset = static_cast<int>(Draw(st, 2 * kZeroBeatSpread + 1)) - kZeroBeatSpread;
  } else if (kind < kZeroBeatShare + kOutsideShare) {
    offset = half + static_cast<int>(Draw(st, static_cast<std::uint32_t>(half) + 1));
    if (Draw(st, 2) == 0) offset = -offset;
  } else {
    offset = static_cast<int>(Draw(st, 2 * static_cast<std::uint32_t>(half) + 1)) - half;
  }
  return std::clamp(t.pitch + offset, 150, 2500);
}

Caller NewCaller(RunState& st, std::string_view typed = {}) {
  TrainingState& t = st.training;
  const DrawnStation drawn = DrawStation(st, typed);
  Caller c;
  c.call = drawn.call;
  c.true_exchange = drawn.true_exchange;
  c.sent_exchange = drawn.sent_exchange;
  c.tone = CallerTone(st);
  c.speed = DrawStationSpeed(st);
  c.level = kWeakest + (1 - kWeakest) * TrainerUniform(st);
  c.delay = std::chrono::milliseconds(kShortestDelayMs + static_cast<int>(Draw(st, kLongestDelayMs)));
  c.patience = 2 + static_cast<int>(Draw(st, 4));
  c.flutter = t.settings.flutter && Draw(st, 3) == 0;
  if (t.settings.lids && Draw(st, kLidOdds) == 0) {
    c.lid = true;
    switch (Draw(st, 3)) {
      case 0:
        // What it sends is the truth, whatever the station list says.
        c.true_exchange = WrongNumber(st, c.true_exchange);
        c.sent_exchange = CutZeros(st, c.true_exchange);
        break;
      case 1: c.repeats_number = true; break;
      default: break;  // it needs the exchange twice
    }
  }
  c.voice = t.next_voice;
  t.next_voice = t.next_voice % kLastVoice + 1;
  return c;
}

// One transmission of a caller in the turn.
struct Sending {
  const Caller* caller;
  std::string text;
  MonoTime start;
};

MorseUnit UnitOf(const RunState& st, int speed) { return st.keyer.DotTable[std::clamp(speed, 1, kSpeedStepCount)]; }

// Queues every sending's edges on its voice; returns when the last ends.
MonoTime Sound(RunState& st, const std::vector<Sending>& sendings) {
  auto& speaker = st.platform().speaker;
  MonoTime end = st.platform().clock.Now();
  for (const Sending& s : sendings) {
    const Caller& c = *s.caller;
    const platform::ToneVoice voice{c.voice, c.level, c.flutter};
    const MorseUnit unit = UnitOf(st, c.speed);
    MonoTime cursor = s.start;
    for (char ch : s.text) {
      if (ch == ' ') {
        cursor += 2 * unit;
      } else if (ch == '"' || (ch >= '/' && ch <= 'Z')) {
        const auto code = static_cast<unsigned char>(ch);
        cursor = ScheduleMorse(st.keyer.MorseTable[MorseIndex(code)], cursor, unit,
                               [&](MonoTime at, bool on) { speaker.VoiceTone(at, on ? c.tone : 0, voice); });
      }
    }
    end = std::max(end, cursor);
  }
  return end;
}

// The instant the band hears the operator's last element end.
MonoTime AfterOperator(RunState& st) {
  return std::max(st.platform().clock.Now(), st.keyer.SendCursor) + st.keyer.PttDelay;
}

// Serves the keys until the band has sent all it queued, or a key cut it off.
void Listen(RunState& st, MonoTime end) {
  st.keyer.StopSending = false;
  // The clock and the typed call's check go on second by second meanwhile.
  while (!st.keyer.StopSending && st.platform().clock.Now() < end) {
    ServeKeysUntil(st, KeySituation::Listening, std::min(end, st.platform().clock.Now() + std::chrono::seconds(1)));
    DoIdleWork(st);
  }
  if (st.keyer.StopSending) st.platform().speaker.SilenceVoices(st.platform().clock.Now());
}

// Sounds them and listens while they send; true when there was anything.
bool SendAndListen(RunState& st, const std::vector<Sending>& sendings) {
  if (sendings.empty()) return false;
  Listen(st, Sound(st, sendings));
  return true;
}

std::string CallText(RunState& st, const Caller& c) {
  std::string text = Draw(st, 5) == 0 ? "DE " + c.call : c.call;
  if (c.lid && Draw(st, 2) == 0) text += " " + c.call;
  return text;
}

// Those who waited call again, one fewer time each; who is out of patience leaves.
void LoseOnePatience(std::vector<Caller>& callers) {
  for (Caller& c : callers) --c.patience;
  std::erase_if(callers, [](const Caller& c) { return c.patience <= 0; });
}

std::vector<Sending> AllCall(RunState& st, MonoTime base) {
  std::vector<Sending> sendings;
  for (const Caller& c : st.training.callers) sendings.push_back({&c, CallText(st, c), base + c.delay});
  return sendings;
}

// The lids among the others call while another station is being worked.
void LidsCallOutOfTurn(RunState& st, const Caller* worked, MonoTime base, std::vector<Sending>& sendings) {
  for (const Caller& c : st.training.callers)
    if (c.lid && &c != worked && Draw(st, 2) == 0) sendings.push_back({&c, c.call, base + c.delay});
}

Caller* CallerOf(RunState& st, std::string_view call) {
  auto& callers = st.training.callers;
  auto it = std::find_if(callers.begin(), callers.end(), [&](const Caller& c) { return c.call == call; });
  return it == callers.end() ? nullptr : &*it;
}

// Whether the typed text is part of the call; "?" stands for any character.
bool PartOf(std::string_view call, std::string_view typed) {
  if (typed.size() < 2 || typed.size() > call.size()) return false;
  for (std::size_t at = 0; at + typed.size() <= call.size(); ++at) {
    bool match = true;
    for (std::size_t i = 0; i < typed.size() && match; ++i) match = typed[i] == '?' || typed[i] == call[at + i];
    if (match) return true;
  }
  return false;
}

// The caller becomes the station of the QSO; a station worked already keeps
// the speed the operator's repeat requests brought it to.
void WorkCaller(RunState& st, Caller& c) {
  SimulatedStation& sim = st.operating.Qso.Simulated;
  if (sim.StationCall == c.call) {
    c.speed = sim.StationSpeed;
    return;
  }
  sim.StationCall = sim.PickedCall = c.call;
  sim.TrueExchange = c.true_exchange;
  sim.SentExchange = c.sent_exchange;
  sim.Tone = c.tone;
  sim.StationSpeed = c.speed;
  st.training.truth = SentTruth{c.call, c.true_exchange};
  st.training.worked_call = c.call;
}

// The reply of the station worked to the cue, a repeating lid's number twice.
std::string ReplyText(const Caller& c, const TrainerReply& reply) {
  std::string text = reply.text;
  if (c.repeats_number && text.find(c.sent_exchange) != std::string::npos) text += " " + c.sent_exchange;
  return text;
}

bool AnswerCq(RunState& st) {
  TrainingState& t = st.training;
  st.operating.Qso.Simulated.StationCall.clear();
  // The station of the last QSO is done, logged or not.
  std::erase_if(t.callers, [&](const Caller& c) { return c.call == t.worked_call; });
  t.worked_call.clear();
  LoseOnePatience(t.callers);
  const int wanted = 1 + Poisson(st, t.settings.activity - 1);
  while (static_cast<int>(t.callers.size()) < wanted) t.callers.push_back(NewCaller(st));
  st.keyer.TrainerCue = kCueStationCall;
  return SendAndListen(st, AllCall(st, AfterOperator(st)));
}

bool AnswerCallAndReport(RunState& st) {
  TrainingState& t = st.training;
  const std::string typed = TrimBlanks(st.entry.CallField);
  const MonoTime base = AfterOperator(st);
  std::vector<Sending> sendings;
  Caller* station = CallerOf(st, typed);
  std::vector<const Caller*> partial;
  if (!station) {
    for (const Caller& c : t.callers)
      if (PartOf(c.call, typed)) partial.push_back(&c);
    // One that is nearly called thinks it is: it answers with its call first.
    if (partial.size() == 1) station = CallerOf(st, partial.front()->call);
  }
  if (station) {
    WorkCaller(st, *station);
    TrainerReply reply = ComposeReply(st, kCueCallAndReport, static_cast<int>(Draw(st, 16)));
    std::string text = ReplyText(*station, reply);
    if (!partial.empty()) {
      text = station->call + " " + text;
      reply.cue = kCueStationExchange;
    }
    sendings.push_back({station, text, base + station->delay / 3});
    LidsCallOutOfTurn(st, station, base, sendings);
    st.keyer.TrainerCue = reply.cue;
  } else if (!partial.empty()) {
    for (const Caller* c : partial) sendings.push_back({c, CallText(st, *c), base + c->delay});
    st.keyer.TrainerCue = kCueStationCall;
  } else {
    LoseOnePatience(t.callers);
    sendings = AllCall(st, base);
    st.keyer.TrainerCue = kCueStationCall;
  }
  return SendAndListen(st, sendings);
}

// Search and pounce: the typed call is a station calling CQ.
bool AnswerOwnCall(RunState& st) {
  TrainingState& t = st.training;
  const SimulatedStation& sim = st.operating.Qso.Simulated;
  Caller* station = sim.StationCall.empty() ? nullptr : CallerOf(st, sim.StationCall);
  if (!station) {
    t.callers.push_back(NewCaller(st, st.entry.CallField));
    station = &t.callers.back();
  }
  WorkCaller(st, *station);
  const TrainerReply reply = ComposeReply(st, kCueOwnCall, static_cast<int>(Draw(st, 16)));
  st.keyer.TrainerCue = reply.cue;
  return SendAndListen(st, {{station, ReplyText(*station, reply), AfterOperator(st) + station->delay / 3}});
}

bool AnswerExchangeOrTu(RunState& st) {
  TrainingState& t = st.training;
  SimulatedStation& sim = st.operating.Qso.Simulated;
  Caller* station = sim.StationCall.empty() ? nullptr : CallerOf(st, sim.StationCall);
  if (!station) {
    st.keyer.TrainerCue = kCueNothing;
    return false;
  }
  WorkCaller(st, *station);
  const MonoTime base = AfterOperator(st);
  TrainerReply reply;
  if (station->lid && !station->repeats_number && !station->asked_again) {
    station->asked_again = true;
    reply = ComposeReply(st, kCueExchangeOrTu, 1);  // "NR ?"
  } else {
    reply = ComposeReply(st, kCueExchangeOrTu, static_cast<int>(Draw(st, 16)));
  }
  const MonoTime after = Sound(st, {{station, reply.text, base + station->delay / 3}});
  st.keyer.TrainerCue = reply.cue;
  std::vector<Sending> tail_enders;
  if (reply.leaves) {
    sim.StationCall.clear();
    const std::string call = station->call;
    std::erase_if(t.callers, [&](const Caller& c) { return c.call == call; });
    // The others call right after the TU.
    for (const Caller& c : t.callers) tail_enders.push_back({&c, CallText(st, c), after + c.delay / 2});
    if (!tail_enders.empty()) st.keyer.TrainerCue = kCueStationCall;
  }
  Listen(st, std::max(after, Sound(st, tail_enders)));
  return true;
}

}  // namespace

bool PileupTurn(RunState& st) {
  GiveBand(st);
  switch (st.keyer.TrainerCue) {
    case kCueCq: return AnswerCq(st);
    case kCueCallAndReport: return AnswerCallAndReport(st);
    case kCueOwnCall: return AnswerOwnCall(st);
    case kCueExchangeOrTu: return AnswerExchangeOrTu(st);
    default: return false;
  }
}

platform::BandConditions BandOf(RunState& st) {
  const TrainingSettings& t = st.training.settings;
  platform::BandConditions band;
  band.on = true;
  band.pitch = t.pitch;
  band.bandwidth = t.bandwidth;
  band.seed = (static_cast<std::uint64_t>(Draw(st, 0xFFFFFFFFu)) << 1) | 1;
  if (t.qrn) {
    band.noise = 0.12;
    band.crashes_per_second = 0.5;
  }
  if (t.qsb) {
    band.qsb_depth = 0.6;
    band.qsb_seconds = 6;
  }
  if (t.flutter) {
    band.flutter_depth = 0.6;
    band.flutter_hertz = 15;
  }
  if (t.qrm) {
    // Another station's CQs near the frequency, at its own speed.
    const DrawnStation other = DrawStation(st, "");
    const MorseUnit unit = UnitOf(st, DrawStationSpeed(st));
    MonoTime cursor{};
    MonoTime last{};
    bool on = false;
    for (char ch : "CQ TEST " + other.call + " TEST") {
      if (ch == ' ') {
        cursor += 2 * unit;
        continue;
      }
      cursor = ScheduleMorse(st.keyer.MorseTable[MorseIndex(static_cast<unsigned char>(ch))], cursor, unit,
                             [&](MonoTime at, bool key_down) {
                               if (key_down == on) return;
                               band.qrm_keying.push_back(at - last);
                               last = at;
                               on = key_down;
                             });
    }
    // The first duration is the silence before the first element: drop it.
    if (!band.qrm_keying.empty()) band.qrm_keying.erase(band.qrm_keying.begin());
    const int away = t.bandwidth / 4 + static_cast<int>(Draw(st, static_cast<std::uint32_t>(t.bandwidth)));
    band.qrm_hertz = std::clamp(t.pitch + (Draw(st, 2) == 0 ? away : -away), 150, 2500);
    band.qrm_level = 0.2 + 0.3 * TrainerUniform(st);
  }
  return band;
}

void GiveBand(RunState& st) {
  if (st.training.band_given) return;
  st.training.band_given = true;
  st.platform().speaker.SetBand(BandOf(st));
}

}  // namespace zvk
