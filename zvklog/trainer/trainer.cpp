#include "zvklog/trainer/trainer.h"

#include <algorithm>
#include <array>

#include "common/text.h"
#include "common/text_file.h"
#include "zvklog/cw/morse.h"
#include "zvklog/model/station_files.h"
#include "zvklog/model/bands.h"
#include "zvklog/scoring/dxcc.h"
#include "zvklog/scoring/scoring.h"
#include "zvklog/trainer/pileup.h"
#include "zvklog/trainer/station_list.h"
#include "zvklog/trainer/training_run.h"

namespace zvk {
namespace {

using platform::MonoTime;

constexpr std::size_t kStationCallMax = 11;
constexpr std::size_t kTrueExchangeMax = 8;
constexpr std::size_t kSentExchangeMax = 10;
// The draw of random(15) that means nobody answers.
constexpr std::uint32_t kNobodyAnswers = 10;
// Stations send at most this many steps faster than TrainerSpeedStep, plus one.
constexpr int kSpeedSpread = 12;

// The entries of DXCC.lst that its file gave (after the built-in home-country rules).
constexpr std::size_t kBuiltInDxccEntries = 6;
// Prefixes for stations of the trainer's own when DXCC.lst gave none.
constexpr std::array<std::string_view, 24> kFallbackPrefixes{
    "R",  "UA", "UR", "EU", "DL", "G",  "F",  "I",  "OK", "SP", "HA", "YO",
    "LZ", "YU", "9A", "S5", "OH", "SM", "LY", "YL", "ES", "K",  "JA", "VE"};

// The replies by cue and draw: "@" stands for the station's call, "#" for
// the exchange it sends and "$" for the own call. A cue without a row
// (nothing to answer, and the station's own) gets no answer.
struct ReplyRow {
  int cue;
  int first_draw, last_draw;
  const char* text;
  int new_cue;
  bool leaves;
};
constexpr std::array<ReplyRow, 27> kReplies{{
    {kCueCq, 3, 15, "@", kCueStationCall, false},
    {kCueCq, 0, 2, "DE @", kCueStationCall, false},
    {kCueCallAndReport, 0, 0, "NR 5NN #", kCueStationExchange, false},
    {kCueCallAndReport, 1, 1, "UR 5NN #", kCueStationExchange, false},
    {kCueCallAndReport, 2, 2, "TU 5NN #", kCueStationExchange, false},
    {kCueCallAndReport, 3, 3, "CFM 5NN #", kCueStationExchange, false},
    {kCueCallAndReport, 4, 13, "5NN #", kCueStationExchange, false},
    {kCueCallAndReport, 14, 14, "?", kCueStationCall, false},
    {kCueCallAndReport, 15, 15, "NR ?", kCueStationCall, false},
    {kCueOwnCall, 1, 15, "$ 5NN #", kCueStationAnswer, false},
    {kCueOwnCall, 0, 0, "QRZ? @", kCueStationExchange, false},
    {kCueExchangeOrTu, 0, 0, "?", kCueStationAnswer, false},
    {kCueExchangeOrTu, 1, 1, "NR ?", kCueStationAnswer, false},
    {kCueExchangeOrTu, 2, 2, "TU", kCueNothing, true},
    {kCueExchangeOrTu, 3, 3, "CFM", kCueNothing, true},
    {kCueExchangeOrTu, 4, 4, "QSL", kCueNothing, true},
    {kCueExchangeOrTu, 5, 5, "CFM TU", kCueNothing, true},
    {kCueExchangeOrTu, 6, 6, "QSL TU", kCueNothing, true},
    {kCueExchangeOrTu, 7, 7, "TU TEST @", kCueNothing, true},
    {kCueExchangeOrTu, 8, 8, "CFM @ TEST", kCueNothing, true},
    {kCueExchangeOrTu, 9, 9, "QSL TEST @", kCueNothing, true},
    {kCueExchangeOrTu, 10, 10, "CFM TU @ TEST", kCueNothing, true},
    {kCueExchangeOrTu, 11, 11, "QSL TU @ TEST", kCueNothing, true},
    {kCueExchangeOrTu, 12, 12, "TU 73 TEST @", kCueNothing, true},
    {kCueExchangeOrTu, 13, 13, "CFM 73 @ TEST", kCueNothing, true},
    {kCueExchangeOrTu, 14, 14, "73 TEST @", kCueNothing, true},
    {kCueExchangeOrTu, 15, 15, "CFM GL @ TEST", kCueNothing, true},
}};

bool HasReplies(int cue) {
  return std::any_of(kReplies.begin(), kReplies.end(), [cue](const ReplyRow& r) { return r.cue == cue; });
}

std::uint32_t Draw(RunState& st, std::uint32_t range) { return TrainerDraw(st, range); }

SimulatedStation& Simulated(RunState& st) { return st.operating.Qso.Simulated; }

// The prefixes of one country-list entry, by the list's own ending rule.
std::vector<std::string> PrefixesOf(std::string_view entry) {
  std::vector<std::string> prefixes;
  if (entry.size() <= 2) return prefixes;
  std::string_view rest = entry.substr(2);
  for (std::size_t comma; (comma = rest.find(',')) != std::string_view::npos && comma > 0 && rest[0] != ' ';) {
    prefixes.emplace_back(rest.substr(0, comma));
    rest.remove_prefix(comma + 1);
  }
  return prefixes;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A plausible call when the index has none to offer: a prefix of a points
// group of DXCC.lst (else a common one), a call-area digit unless the prefix
// ends with one, and a suffix of one to three letters.
std::string InventCall(RunState& st) {
  std::vector<std::string> prefixes;
  const auto& list = st.scoring.DxccList;
  for (std::size_t i = kBuiltInDxccEntries; i < list.size(); ++i) {
    auto more = PrefixesOf(list[i]);
    prefixes.insert(prefixes.end(), more.begin(), more.end());
  }
  if (prefixes.empty()) prefixes.assign(kFallbackPrefixes.begin(), kFallbackPrefixes.end());
  std::string call = Cut(prefixes[Draw(st, static_cast<std::uint32_t>(prefixes.size()))], 6);
  if (call.empty() || !IsDigit(call.back())) call += static_cast<char>('0' + Draw(st, 10));
  const std::uint32_t letters = 1 + Draw(st, 3);
  for (std::uint32_t i = 0; i < letters; ++i) call += static_cast<char>('A' + Draw(st, 26));
  return Cut(call, kStationListCallLength);
}

// About one station of its own in five is a member.
std::string InventMemberNumber(RunState& st) {
  if (Draw(st, 5) != 0) return {};
  return std::to_string(1 + Draw(st, 1000));
}

// A serial near the operator's own QSO count: above it or below it by the
// 4th character of the call key.
std::string SerialExchange(RunState& st, std::string_view call) {
  const long n = static_cast<long>(st.log.Count());
  const long h = static_cast<long>(Draw(st, static_cast<std::uint32_t>(n))) / 2;
  const std::string key = Field(call, kCallKeyLength);
  const long serial = (static_cast<unsigned char>(key[3]) % 2 == 0) ? n + h + 1 : n - h + 1;
  return serial < 100 ? ZeroPad(serial, 3) : std::to_string(serial);
}

MorseUnit StationUnit(const RunState& st) {
  return st.keyer.DotTable[std::clamp(st.operating.Qso.Simulated.StationSpeed, 1, kSpeedStepCount)];
}

MonoTime& PlayCursor(RunState& st) { return st.operating.Qso.Simulated.PlayCursor; }

// The station's tone (0: its silence) from the instant on, through the
// transmitter as the side tone goes, so that its rhythm does not depend on
// what the program thread is doing; the keying line is left as it is.
void QueueTone(RunState& st, MonoTime at, int hertz) {
  st.platform().transmitter.Queue(platform::LineEdge{at, std::nullopt, hertz});
}

// The station falls silent at once and what it had still to send is dropped.
void SilenceStation(RunState& st) {
  st.platform().transmitter.StopAfterElement();
  if (SimulatesBand(st.training.settings)) st.platform().speaker.SilenceVoices(st.platform().clock.Now());
  PlayCursor(st) = st.platform().clock.Now();
}

}  // namespace

TrainerReply ComposeReply(const RunState& st, int cue, int b) {
  const auto row = std::find_if(kReplies.begin(), kReplies.end(), [&](const ReplyRow& r) {
    return r.cue == cue && b >= r.first_draw && b <= r.last_draw;
  });
  if (row == kReplies.end()) return {"", cue, false};
  const SimulatedStation& sim = st.operating.Qso.Simulated;
  std::string text;
  for (const char* c = row->text; *c; ++c) {
    if (*c == '@') text += sim.StationCall;
    else if (*c == '#') text += sim.SentExchange;
    else if (*c == '$') text += st.settings.OwnCall;
    else text += *c;
  }
  return {Cut(text, kReplyMax), row->new_cue, row->leaves};
}

DrawnStation DrawStation(RunState& st, std::string_view typed) {
  const auto& entries = st.scoring.Index.Entries;
  DrawnStation drawn;
  std::string member;
  if (typed.size() < 2) {
    if (entries.empty()) {
      drawn.call = InventCall(st);
      member = InventMemberNumber(st);
    } else {
      const std::string& entry = entries[Draw(st, static_cast<std::uint32_t>(entries.size()))];
      const std::string_view key = CallKeyOf(entry);
      drawn.call = key.substr(0, key.find(' '));
      member = MemberNumberIn(entry);
    }
  } else {
    // The operator has tuned to a station by typing its call: its member
    // number is the one listed for exactly that call.
    drawn.call = Cut(typed, kStationCallMax);
    if (auto at = FindWorkedCall(st, drawn.call)) member = MemberNumberIn(entries[*at - 1]);
  }
  drawn.true_exchange = Cut(member.empty() ? SerialExchange(st, drawn.call) : "ZVK-" + member, kTrueExchangeMax);
  drawn.sent_exchange = CutZeros(st, drawn.true_exchange);
  return drawn;
}

std::string CutZeros(RunState& st, std::string_view exchange) {
  std::string sent = Cut(exchange, kSentExchangeMax);
  const std::uint32_t cut = Draw(st, 6);
  const char cut_zero = cut <= 2 ? 'T' : cut == 3 ? 'O' : '0';
  std::replace(sent.begin(), sent.end(), '0', cut_zero);
  return sent;
}

int DrawStationSpeed(RunState& st) {
  const int step = st.settings.TrainerSpeedStep;
  const int spread = std::min(step, kSpeedSpread);
  return std::clamp(step - static_cast<int>(Draw(st, static_cast<std::uint32_t>(std::max(spread, 0)))), 1,
                    kSpeedStepCount);
}

void PickStation(RunState& st) {
  SimulatedStation& sim = Simulated(st);
  const DrawnStation drawn = DrawStation(st, st.entry.CallField);
  sim.StationCall = sim.PickedCall = drawn.call;
  sim.TrueExchange = drawn.true_exchange;
  sim.SentExchange = drawn.sent_exchange;
  // The plain trainer's tones, 400 to 699 Hz at the default receiver, fill its passband.
  const TrainingSettings& t = st.training.settings;
  sim.Tone = t.pitch - t.bandwidth / 2 + static_cast<int>(Draw(st, static_cast<std::uint32_t>(t.bandwidth)));
  sim.StationSpeed = DrawStationSpeed(st);
}

bool TrainerTurn(RunState& st) {
  if (st.keyer.TrainerCue == kCueCq) StartTimedRunIfDue(st);
  if (TimedRunIsUp(st)) return false;  // nobody calls until the results are seen
  if (SimulatesBand(st.training.settings)) return PileupTurn(st);
  SimulatedStation& sim = Simulated(st);
  // The even cues are the station's own: it has answered already. Nothing
  // is drawn for them, so that nobody is picked to say nothing.
  if (!HasReplies(st.keyer.TrainerCue)) return false;
  if (sim.StationCall.empty()) {
    if (Draw(st, 15) == kNobodyAnswers) return false;
    PickStation(st);
  }
  const int b = static_cast<int>(Draw(st, 16));
  const TrainerReply reply = ComposeReply(st, st.keyer.TrainerCue, b);
  st.keyer.TrainerCue = reply.cue;
  if (reply.leaves) sim.StationCall.clear();
  if (reply.text.empty()) return false;

  // The station starts after the operator's transmission and the PTT delay.
  st.keyer.StopSending = false;
  PlayCursor(st) = std::max(st.platform().clock.Now(), st.keyer.SendCursor) + st.keyer.PttDelay;
  for (char ch : reply.text) {
    if (st.keyer.StopSending) break;
    if (ch == ' ') {
      PlayCursor(st) += 2 * StationUnit(st);
      QueueTone(st, PlayCursor(st), 0);
    } else if (ch == '"' || (ch >= '/' && ch <= 'Z')) {
      PlayStationChar(st, ch);
    }
  }
  if (!st.keyer.StopSending) ServeKeysUntil(st, KeySituation::Listening, PlayCursor(st));
  if (st.keyer.StopSending) SilenceStation(st);
  return true;
}

void PlayStationChar(RunState& st, char ch) {
  st.keyer.StopSending = false;
  st.entry.CallChanged = false;
  const auto code = static_cast<unsigned char>(ch);
  if (code < 34 || code > 90) return;
  MonoTime& cursor = PlayCursor(st);
  cursor = std::max(cursor, st.platform().clock.Now());
  const MonoTime start = cursor;
  // The elements at the station's tone, silence between them.
  const int tone = Simulated(st).Tone;
  cursor = ScheduleMorse(st.keyer.MorseTable[MorseIndex(code)], start, StationUnit(st),
                         [&](MonoTime at, bool on) { QueueTone(st, at, on ? tone : 0); });
  // One character ahead: this one is queued while the one before it sounds.
  ServeKeysUntil(st, KeySituation::Listening, start);
  DoIdleWork(st);
}

void CutOffStation(RunState& st) {
  SilenceStation(st);
  st.keyer.StopSending = true;
}

std::string MistakeLineStart(const RunState& st) {
  const int band = st.settings.Band;
  const std::string band_text = band >= 1 && band <= kBandCount ? kBandTableName[band] : "   ";
  const std::string mode = st.settings.OperatingMode == kSsb ? "PH" : "CW";
  const std::string time = Field(st.datetime.QsoHour, 2) + ":" + Field(st.datetime.QsoMinute, 2);
  return band_text + " " + mode + " " + time + " " + Field(st.entry.CallField, 11) + " " +
         Field(st.settings.SentNumber, 8) + " " + Field(st.entry.ExchangeField, 8) + "   ";
}

void NoteMistakes(RunState& st) {
  const SimulatedStation& sim = Simulated(st);
  if (st.settings.Mode != LoggingMode::Training) return;
  CheckLoggedQso(st);
  if (sim.StationCall.empty()) return;
  const auto file = StationFile(st, ".ubn");
  if (Field(sim.TrueExchange, 8) != st.entry.ExchangeField)
    AppendLineIfOpenable(file, MistakeLineStart(st) + sim.PickedCall + " sent " + Field(sim.TrueExchange, 8));
  if (Field(sim.PickedCall, 11) != st.entry.CallField)
    AppendLineIfOpenable(file, MistakeLineStart(st) + "Station: " + Field(sim.PickedCall, 11));
}

}  // namespace zvk
