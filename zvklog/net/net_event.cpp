/*
 * Writes an event of the shared log as one line of thirteen fields parted by bars, and reads such
 * a line back. ParseNetEvent splits the line, then checks version, kind and identities before the
 * QSO fields, and gives up at the first field that fails, so a caller gets a whole event or none.
 * The formatter and the parser share the version, the kind names and the field order, which must
 * change together. SameLoggedFields compares two QSOs apart from their events.
 */
#include "zvklog/net/net_event.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "common/text.h"
#include "zvklog/model/record_limits.h"
#include "zvklog/model/settings.h"

namespace zvk {
namespace {

constexpr std::string_view kVersion = "zvk1";
constexpr std::size_t kFieldCount = 13;
constexpr std::size_t kPositionMax = 12;
constexpr std::size_t kFrequencyMax = 7;

// In the order of NetEventKind: the formatter indexes this by the kind, and the parser turns a
// position found here back into the kind.
constexpr std::string_view kKindNames[] = {"add", "edit", "delete", "undelete"};

// True for an empty text, so a field that must not be empty needs its own check. The cast keeps
// characters above 0x7F from reaching isalnum as negative values, which it does not allow.
bool AllOf(std::string_view s, bool (*rule)(unsigned char)) {
  return std::all_of(s.begin(), s.end(), [rule](char c) { return rule(static_cast<unsigned char>(c)); });
}
bool Digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool PositionChar(unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; }
// A call or an exchange: printable, no blank, no separator.
bool LogChar(unsigned char c) { return c > ' ' && c < 0x7F && c != '|'; }

bool ValidPosition(std::string_view s) { return !s.empty() && s.size() <= kPositionMax && AllOf(s, PositionChar); }

std::optional<std::uint32_t> Sequence(std::string_view s) {
  // Nine digits at most, 999999999, fit 32 bits, so the conversion below cannot overflow and its
  // result needs no check.
  if (s.empty() || s.size() > 9 || !AllOf(s, Digit)) return std::nullopt;
  std::uint32_t value = 0;
  std::from_chars(s.data(), s.data() + s.size(), value);
  // Zero is no sequence number; events count from 1 upwards.
  if (value == 0) return std::nullopt;
  return value;
}

bool ValidIdentity(std::string_view id) {
  const std::size_t slash = id.find('/');
  // The split is at the first slash. A second one, as in "A/1/7", lands in the sequence part and
  // fails there as no digit.
  return slash != std::string_view::npos && ValidPosition(id.substr(0, slash)) && Sequence(id.substr(slash + 1));
}

bool ValidDate(std::string_view d) {
  if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
    if (!Digit(static_cast<unsigned char>(d[i]))) return false;
  return true;
}

bool ValidTime(std::string_view t) {
  if (t.size() != 4 || !AllOf(t, Digit)) return false;
  // Hours and minutes are checked apart: "2359" passes, "2400" fails on the hour and "1760" on the
  // minute.
  return (t[0] - '0') * 10 + (t[1] - '0') < 24 && (t[2] - '0') * 10 + (t[3] - '0') < 60;
}

std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t bar = text.find('|');
    fields.push_back(text.substr(0, bar));
    // Stops at the fourteenth field, which is enough for the caller to see that there are too
    // many, however long the text is.
    if (bar == std::string_view::npos || fields.size() > kFieldCount) return fields;
    text.remove_prefix(bar + 1);
  }
}

}  // namespace

// This text is the key for QSOs and for applied events alike, so its form must stay what
// ValidIdentity accepts.
std::string NetIdentity(std::string_view position, std::uint32_t seq) {
  return std::string(position) + "/" + std::to_string(seq);
}

std::string EventIdentity(const NetEvent& event) { return NetIdentity(event.position, event.seq); }

std::string FormatNetEvent(const NetEvent& event) {
  const Qso& q = event.qso;
  std::string text = std::string(kVersion) + "|" + std::string(kKindNames[static_cast<int>(event.kind)]) + "|" +
                     event.position + "|" + std::to_string(event.seq) + "|" + q.id;
  // The text so far holds five fields; eight bars add the eight empty ones that make thirteen.
  if (event.kind == NetEventKind::Delete) return text + "||||||||";
  return text + "|" + q.date + "|" + std::to_string(q.band) + "|" + std::to_string(q.mode) + "|" + q.hour +
         q.minute + "|" + TrimBlanks(q.call) + "|" + TrimBlanks(q.sent) + "|" + TrimBlanks(q.received) + "|" +
         TrimBlanks(q.frequency);
}

std::optional<NetEvent> ParseNetEvent(std::string_view text) {
  const std::vector<std::string_view> f = SplitFields(text);
  if (f.size() != kFieldCount || f[0] != kVersion) return std::nullopt;
  NetEvent event;
  const auto kind = std::find(std::begin(kKindNames), std::end(kKindNames), f[1]);
  if (kind == std::end(kKindNames)) return std::nullopt;
  event.kind = static_cast<NetEventKind>(kind - std::begin(kKindNames));
  const std::optional<std::uint32_t> seq = Sequence(f[3]);
  if (!ValidPosition(f[2]) || !seq || !ValidIdentity(f[4])) return std::nullopt;
  event.position = std::string(f[2]);
  event.seq = *seq;
  event.qso.id = std::string(f[4]);
  // An add creates the QSO it names, so event 17 of position A must carry the id "A/17". The other
  // kinds may name a QSO of any position.
  if (event.kind == NetEventKind::Add && event.qso.id != EventIdentity(event)) return std::nullopt;
  if (event.kind == NetEventKind::Delete) {
    // Fields 5 to 12 must be empty in a delete; a QSO field that is filled makes the whole event
    // unreadable.
    for (std::size_t i = 5; i < kFieldCount; ++i)
      if (!f[i].empty()) return std::nullopt;
    return event;
  }
  const std::string_view band = f[6], mode = f[7], call = f[9], sent = f[10], received = f[11], frequency = f[12];
  if (!ValidDate(f[5]) || band.size() != 1 || band[0] < '1' || band[0] > '6') return std::nullopt;
  if (mode.size() != 1 || (mode[0] - '0' != kCw && mode[0] - '0' != kSsb) || !ValidTime(f[8])) return std::nullopt;
  // The call must be there, while the sent number, the received exchange and the frequency may be
  // empty.
  if (call.empty() || call.size() > kCallFieldMax || !AllOf(call, LogChar)) return std::nullopt;
  if (sent.size() > kSentNumberMax || !AllOf(sent, LogChar)) return std::nullopt;
  if (received.size() > kExchangeFieldMax || !AllOf(received, LogChar)) return std::nullopt;
  if (frequency.size() > kFrequencyMax || !AllOf(frequency, Digit)) return std::nullopt;
  Qso& q = event.qso;
  q.date = std::string(f[5]);
  q.band = band[0] - '0';
  q.mode = mode[0] - '0';
  // The one time field becomes two: "1740" gives hour "17" and minute "40".
  q.hour = std::string(f[8].substr(0, 2));
  q.minute = std::string(f[8].substr(2, 2));
  q.call = Field(call, kCallFieldMax);
  q.sent = Field(sent, kSentNumberMax);
  q.received = Field(received, kExchangeFieldMax);
  q.frequency = std::string(frequency);
  return event;
}

// Neither the id nor the frequency is compared, and blanks at the ends of call and numbers do not
// count.
bool SameLoggedFields(const Qso& a, const Qso& b) {
  return a.date == b.date && a.band == b.band && a.mode == b.mode && a.hour == b.hour && a.minute == b.minute &&
         TrimBlanks(a.call) == TrimBlanks(b.call) && TrimBlanks(a.sent) == TrimBlanks(b.sent) &&
         TrimBlanks(a.received) == TrimBlanks(b.received);
}

}  // namespace zvk
