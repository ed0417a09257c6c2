#include "zvklog/net/station_net.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <utility>

#include "common/text.h"
#include "common/text_file.h"
#include "screen/helpers.h"
#include "screen/region.h"
#include "zvklog/log/log_file.h"
#include "zvklog/log/log_rewrite.h"
#include "zvklog/log/qso_line.h"
#include "zvklog/log/serial.h"
#include "zvklog/model/memory_account.h"
#include "zvklog/model/qso_log.h"
#include "zvklog/model/station_files.h"
#include "zvklog/net/net_event.h"
#include "zvklog/net/net_outbox.h"
#include "zvklog/net/station_log.h"
#include "zvklog/screens/entry_line.h"
#include "zvklog/screens/log_editor_layout.h"
#include "zvklog/screens/operating_layout.h"
#include "zvklog/screens/setup_layout.h"

namespace zvk {
namespace {

using namespace std::chrono_literals;

// How long start-up waits for the stream to be read before it goes on with
// "NET?" (the catch-up then comes when the server answers).
constexpr auto kCatchUpWait = 5s;
// How long the start of a QSO waits for the station's serial number.
constexpr auto kSerialWait = 300ms;
constexpr std::size_t kNoteTextMax = 200;
constexpr auto kNoticeTime = 2s;
constexpr char kFrameLine = '\xCD';  // the frame's double line in code page 866

platform::StationNet* Net(RunState& st) {
  platform::StationNet* net = st.platform().net;
  return net && net->Chosen() ? net : nullptr;
}

// A line of the setup area under the last one written.
void ShowSetupLine(RunState& st, const std::string& text, std::uint8_t colour = screen::LightGrey) {
  auto& s = st.screen();
  const int row = ++st.startup.SetupRow;
  screen::ClearRegion(s, setup_layout::DialogRow(row).In(screen::Blue, colour));
  // Short of the window's last cell, which would scroll the row away.
  s.GotoXY(2, 1);
  s.Write(Cut(text, setup_layout::DialogRow(row).Width() - 2));
}

// A setup line that asks for attention, held a moment before the operating
// screen covers it.
void ShowSetupNotice(RunState& st, const std::string& text) {
  ShowSetupLine(st, text, screen::Yellow);
  ui::Delay(st.ui, kNoticeTime);
}

// What the server sent, made safe to keep in a text file.
std::string Printable(std::string_view text) {
  std::string shown = Cut(text, kNoteTextMax);
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) >= 0x7F) c = '?';
  return shown;
}

// The notes gathered since the last call go to the skipped-lines file.
void KeepNotes(RunState& st) {
  auto& net = st.net;
  if (net.NotesKept == net.Notes.size()) return;
  std::string text;
  for (std::size_t i = net.NotesKept; i < net.Notes.size(); ++i) text += "NET " + net.Notes[i] + "\r\n";
  AppendTextDurably(StationFile(st, kSkippedLinesExtension), text);
  net.NotesKept = net.Notes.size();
}

std::optional<NetEvent> ReadEntry(RunState& st, const std::string& id, const std::string& text) {
  std::optional<NetEvent> event = ParseNetEvent(text);
  if (!event) st.net.Notes.push_back("stream entry " + Printable(id) + " skipped: " + Printable(text));
  return event;
}

// An event of this position: into the outbox (on disk before it is sent),
// then to the server.
void SendOwnEvent(RunState& st, NetEventKind kind, const Qso& q) {
  auto& net = st.net;
  NetEvent event{kind, net.Position, net.NextSeq++, q};
  event.qso.score.reset();
  const std::string text = FormatNetEvent(event);
  net.Applied.insert(EventIdentity(event));
  if (kind != NetEventKind::Add) ++net.Unechoed[q.id];
  AppendToOutbox(st, text);
  if (!net.Reconciled) net.EarlyOwn.push_back(text);
  if (platform::StationNet* link = Net(st)) link->Send(text);
}

// The in-memory log becomes the QSOs given, as far as memory holds them.
void ReplaceQsoRecords(RunState& st, std::vector<Qso> qsos) {
  QsoLog& log = st.log;
  ReturnMemory(st, log.Count() * kQsoRecordBytes);
  log.Qsos.clear();
  log.QsosNotHeld = 0;
  for (Qso& q : qsos) AddQsoRecord(st, q);
}

// The log file rebuilt from memory after a change the operator did not
// make: his last logged call and sent number stay his.
void RewriteForStation(RunState& st) {
  if (!st.log.HoldsWholeLog()) {
    st.net.Notes.push_back("the log is too long for memory: a change of the station was not written");
    return;
  }
  const std::string call = st.logging.LastLoggedCall, sent = st.logging.LastLoggedSent;
  RewriteLog(st);
  st.logging.LastLoggedCall = call;
  st.logging.LastLoggedSent = sent;
}

bool SameRecords(const std::vector<Qso>& a, const std::vector<Qso>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const Qso& x, const Qso& y) { return x.id == y.id && SameLoggedFields(x, y); });
}

// The QSO's place in the station's order as an entry of the stream gives it.
void TakeOrder(RunState& st, const NetEvent& event) {
  std::vector<std::string>& order = st.net.Order;
  const auto known = std::find(order.begin(), order.end(), event.qso.id);
  if (event.kind == NetEventKind::Undelete && known != order.end()) order.erase(known);
  if (event.kind == NetEventKind::Undelete || (known == order.end() && event.kind != NetEventKind::Delete))
    order.push_back(event.qso.id);
}

// The in-memory log in the station's order (a QSO the stream has not
// brought back yet keeps its place after those it has); true when that
// moved a QSO.
bool FollowStationOrder(RunState& st) {
  std::map<std::string, std::size_t> place;
  for (std::size_t i = 0; i < st.net.Order.size(); ++i) place[st.net.Order[i]] = i;
  std::vector<Qso> ordered = st.log.Qsos;
  const auto rank = [&](const Qso& q) {
    const auto found = place.find(q.id);
    return found == place.end() ? place.size() : found->second;
  };
  std::stable_sort(ordered.begin(), ordered.end(), [&](const Qso& x, const Qso& y) { return rank(x) < rank(y); });
  if (SameRecords(ordered, st.log.Qsos)) return false;
  st.log.Qsos = std::move(ordered);
  return true;
}

// The whole stream is read: the own log becomes the station's, with the
// QSOs of the own file that the station has not seen sent as new ones.
void Reconcile(RunState& st, const std::vector<platform::NetEntry>& entries) {
  auto& net = st.net;
  StationLog station;
  for (const platform::NetEntry& entry : entries)
    if (std::optional<NetEvent> event = ReadEntry(st, entry.id, entry.text)) {
      ApplyToStationLog(station, *event);
      if (event->position == net.Position) net.NextSeq = std::max(net.NextSeq, event->seq + 1);
    }
  // What the outbox held and the server has not: sent again.
  std::vector<std::string> still_to_go;
  for (const std::string& text : net.OutboxAtStart) {
    const std::optional<NetEvent> event = ParseNetEvent(text);
    if (!event || !ApplyToStationLog(station, *event)) continue;
    still_to_go.push_back(text);
    if (platform::StationNet* link = Net(st)) link->Send(text);
  }
  for (const std::string& text : net.EarlyOwn) {
    const std::optional<NetEvent> event = ParseNetEvent(text);
    if (event && ApplyToStationLog(station, *event)) still_to_go.push_back(text);
  }
  net.OutboxAtStart.clear();
  net.EarlyOwn.clear();
  // Of the own changes, those the stream lacks come back from it later.
  net.Unechoed.clear();
  for (const std::string& text : still_to_go)
    if (const std::optional<NetEvent> event = ParseNetEvent(text); event && event->kind != NetEventKind::Add)
      ++net.Unechoed[event->qso.id];
  net.Applied.insert(station.applied.begin(), station.applied.end());
  net.Order.clear();
  for (const StationQso& q : station.qsos) net.Order.push_back(q.qso.id);
  net.Reconciled = true;

  std::vector<Qso> orphans;
  std::vector<Qso> merged = MergeOwnLog(station, st.log.Qsos, orphans);
  for (const Qso& q : merged)
    if (TrimBlanks(q.sent) == ZeroPad(net.SerialHeldAtStart, 3)) net.SerialHeldAtStart = 0;
  // The outbox cut first: the orphans' events are appended to it as they go.
  CutOutbox(st, still_to_go);
  const std::size_t first_orphan = merged.size() - orphans.size();
  for (std::size_t i = first_orphan; i < merged.size(); ++i) {
    merged[i].id = NetIdentity(net.Position, net.NextSeq);
    SendOwnEvent(st, NetEventKind::Add, merged[i]);
  }
  if (SameRecords(merged, st.log.Qsos)) {
    for (std::size_t i = 0; i < merged.size(); ++i) st.log.Qsos[i].id = merged[i].id;
    return;
  }
  ReplaceQsoRecords(st, std::move(merged));
  RewriteForStation(st);
}

std::optional<std::size_t> RecordOf(const RunState& st, const std::string& id) {
  for (std::size_t n = 1; n <= st.log.Count(); ++n)
    if (st.log.At(n).id == id) return n;
  return std::nullopt;
}

// A QSO of another position at the end of the log: file, memory, score.
void AppendStationQso(RunState& st, Qso q) {
  q.received = WithoutTrailingBlanks(q.received);
  ScoreForLog(st, q, /*live=*/true);
  AppendLinesDurably(StationFile(st, ".LOG"), {BuildQsoLine(st.settings.OwnCall, q)});
  AddQsoRecord(st, q);
}

enum class Applied { Nothing, Appended, Changed };

// One event of another position on the log as it stands; this position's
// own come back from the stream and only count off its changes.
Applied ApplyLive(RunState& st, const NetEvent& event) {
  auto& net = st.net;
  if (!net.Applied.insert(EventIdentity(event)).second) {
    const auto unechoed = net.Unechoed.find(event.qso.id);
    const bool own_change = event.position == net.Position && event.kind != NetEventKind::Add;
    if (own_change && unechoed != net.Unechoed.end() && --unechoed->second == 0) net.Unechoed.erase(unechoed);
    return Applied::Nothing;
  }
  // The own change of the QSO comes later in the stream: it wins.
  if (event.kind != NetEventKind::Add && net.Unechoed.contains(event.qso.id)) return Applied::Nothing;
  const std::optional<std::size_t> n = RecordOf(st, event.qso.id);
  switch (event.kind) {
    case NetEventKind::Add:
      if (n) return Applied::Nothing;
      AppendStationQso(st, event.qso);
      return Applied::Appended;
    case NetEventKind::Edit:
      if (!n) {
        AppendStationQso(st, event.qso);
        return Applied::Appended;
      }
      ReplaceQsoRecord(st, *n, event.qso);
      return Applied::Changed;
    case NetEventKind::Delete:
      if (!n) return Applied::Nothing;
      RemoveQsoRecord(st, *n);
      return Applied::Changed;
    case NetEventKind::Undelete:
      if (n) RemoveQsoRecord(st, *n);
      AddQsoRecord(st, event.qso);
      return Applied::Changed;
  }
  return Applied::Nothing;
}

}  // namespace

void JoinStationNet(RunState& st) {
  platform::StationNet* link = st.platform().net;
  if (!link) return;
  const std::string problem = link->TakeProblem();
  if (!problem.empty()) ShowSetupNotice(st, problem);
  if (!link->Chosen()) return;
  if (st.settings.Mode != LoggingMode::Operating) {
    ShowSetupNotice(st, "ZVKLOG_NET: the station log is shared in OPERATING only; running alone");
    return;
  }
  auto& net = st.net;
  net.Joined = true;
  net.Position = link->Position();
  net.LogName = link->LogName().empty() ? st.settings.OwnCall : link->LogName();
  LoadOutbox(st);
  link->Join(net.LogName);
  ShowSetupLine(st, "Station log " + net.LogName + " on " + link->ServerName() + ", position " + net.Position);
  auto& clock = st.platform().clock;
  if (!link->WaitCaughtUp(clock.Now() + kCatchUpWait)) {
    ShowSetupNotice(st, "The server does not answer: NET? until it does; QSOs wait for it");
  }
  FollowStationNet(st);
  if (!net.Notes.empty())
    ShowSetupNotice(st, std::to_string(net.Notes.size()) + " notes of the station log (entries skipped), kept in " +
                            DisplayName(StationFile(st, kSkippedLinesExtension)));
}

namespace {

// The number counted alone may have been sent by another position
// meanwhile: before this QSO is begun, the server gives it anew (the same
// one when nobody took it).
void TakeSerialAgain(RunState& st) {
  if (!st.net.SerialCountedAlone || !st.entry.CallField.empty() || st.operating.Qso.QsoSendCount != 0) return;
  st.logging.SerialCounter -= 1;
  if (!TakeStationSerial(st)) st.logging.SerialCounter += 1;
}

}  // namespace

NetFollowChanges FollowStationNet(RunState& st) {
  NetFollowChanges changes;
  platform::StationNet* link = Net(st);
  auto& net = st.net;
  if (!link || !net.Joined) return changes;
  platform::NetChanges taken = link->TakeChanges();
  for (std::string& note : taken.notes) net.Notes.push_back(std::move(note));
  if (taken.connected != net.Connected) {
    net.Connected = taken.connected;
    changes.status_changed = true;
    if (net.Connected) TakeSerialAgain(st);
  }
  if (!net.Reconciled) {
    for (platform::NetEntry& entry : taken.entries) net.EarlyEntries.push_back(std::move(entry));
    if (taken.caught_up) {
      std::vector<platform::NetEntry> entries;
      entries.swap(net.EarlyEntries);
      Reconcile(st, entries);
      changes.log_changed = changes.status_changed = true;
    }
    KeepNotes(st);
    return changes;
  }
  bool rewrite = false;
  for (const platform::NetEntry& entry : taken.entries) {
    const std::optional<NetEvent> event = ReadEntry(st, entry.id, entry.text);
    if (!event) continue;
    // An event in this position's name that it did not make: another
    // machine calls itself so, and their QSOs may take each other's place.
    if (event->position == net.Position && !net.Applied.contains(EventIdentity(*event)))
      net.Notes.push_back("stream entry " + Printable(entry.id) + ": another position is named " + net.Position +
                          " too");
    if (event->position == net.Position) net.NextSeq = std::max(net.NextSeq, event->seq + 1);
    TakeOrder(st, *event);
    const Applied applied = ApplyLive(st, *event);
    changes.log_changed = changes.log_changed || applied != Applied::Nothing;
    rewrite = rewrite || applied == Applied::Changed;
  }
  if (!taken.entries.empty() && FollowStationOrder(st)) rewrite = changes.log_changed = true;
  if (rewrite) RewriteForStation(st);
  KeepNotes(st);
  return changes;
}

void ShowNetStatus(RunState& st) {
  auto& net = st.net;
  if (!net.Joined) return;
  using operating_layout::kNetStatus;
  auto& s = st.screen();
  const bool ready = net.Connected && net.Reconciled;
  ClearRegion(s, kNetStatus);
  WriteAtPosition(s, kNetStatus.rect.x1, kNetStatus.rect.y1, std::string(kNetStatus.Width(), kFrameLine));
  s.SetTextColour(ready ? operating_layout::kNetReadyText : operating_layout::kNetLostText);
  WriteAtPosition(s, kNetStatus.rect.x1 + 1, kNetStatus.rect.y1,
                  " " + (ready ? Cut(net.Position, kNetStatus.Width() - 4) : std::string("NET?")) + " ");
  SetEntryLineColours(s);
  PlaceCursor(st);
}

void NameOwnQso(RunState& st, Qso& q) {
  if (st.net.Joined) q.id = NetIdentity(st.net.Position, st.net.NextSeq);
}

void ShareOwnQso(RunState& st, const Qso& q) {
  if (st.net.Joined) SendOwnEvent(st, NetEventKind::Add, q);
}

bool NetAllowsLogChange(RunState& st) {
  if (!st.net.Joined || st.net.Reconciled) return true;
  auto& s = st.screen();
  ClearRegion(s, log_editor_layout::kRefusal);
  s.Write(" Station log not read");
  s.NewLine();
  s.Write(" yet: not changed");
  SetEntryLineColours(s);
  ui::Beep(st.ui, 880, std::chrono::milliseconds(200));
  return false;
}

void ShareLogChanges(RunState& st, const std::vector<Qso>& before) {
  if (!st.net.Joined) return;
  const std::vector<Qso>& after = st.log.Qsos;
  const auto find = [](const std::vector<Qso>& qsos, const std::string& id) {
    return std::find_if(qsos.begin(), qsos.end(), [&](const Qso& q) { return q.id == id; });
  };
  for (const Qso& old : before)
    if (!old.id.empty() && find(after, old.id) == after.end()) SendOwnEvent(st, NetEventKind::Delete, old);
  for (std::size_t i = 0; i < after.size(); ++i) {
    const Qso& now = after[i];
    if (now.id.empty()) continue;
    const auto old = find(before, now.id);
    if (old == before.end()) {
      SendOwnEvent(st, NetEventKind::Undelete, now);
    } else if (!SameLoggedFields(*old, now)) {
      SendOwnEvent(st, NetEventKind::Edit, now);
    } else if (i + 1 == after.size() && static_cast<std::size_t>(old - before.begin()) + 1 != before.size()) {
      SendOwnEvent(st, NetEventKind::Undelete, now);  // brought back as the newest
    }
  }
}

bool TakeStationSerial(RunState& st) {
  platform::StationNet* link = Net(st);
  if (!st.net.Joined || !link || st.settings.IsMember) return false;
  // Given to this position before a restart and sent by none: still its own.
  if (st.net.Reconciled && st.net.SerialHeldAtStart > 0) {
    st.logging.SerialCounter = std::exchange(st.net.SerialHeldAtStart, 0);
    AdvanceSerial(st, 0);
    return true;
  }
  const std::optional<long> next = link->NextSerial(st.logging.SerialCounter + 1, kSerialWait);
  st.net.SerialCountedAlone = !next || *next < 1 || *next > 9999;
  if (st.net.SerialCountedAlone) return false;
  st.logging.SerialCounter = static_cast<int>(*next);
  NoteHeldSerial(st, st.logging.SerialCounter);
  AdvanceSerial(st, 0);
  return true;
}

void ShareSentNumber(RunState& st) {
  platform::StationNet* link = Net(st);
  if (st.net.Joined && link && !st.settings.IsMember) link->SetSerial(st.logging.SerialCounter);
}

}  // namespace zvk
