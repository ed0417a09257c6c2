#pragma once
// The events of the station's shared log, one per logged, edited, deleted
// or undeleted QSO, as the text of one stream entry:
//   zvk1|KIND|POSITION|SEQ|QSO-ID|DATE|BAND|MODE|HHMM|CALL|SENT|RECEIVED|FREQUENCY
// KIND is add, edit, delete or undelete; POSITION and SEQ make the event's
// identity; QSO-ID ("A/17") is the identity of the QSO it is about, which
// for an add is the event's own. A delete carries no QSO fields. Texts read
// from the server are outside input: the parser checks every field.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "zvklog/model/qso.h"

namespace zvk {

enum class NetEventKind : std::uint8_t { Add, Edit, Delete, Undelete };

struct NetEvent {
  NetEventKind kind = NetEventKind::Add;
  std::string position;
  std::uint32_t seq = 0;
  // The QSO as it now stands (its id set); for a delete only its id.
  Qso qso;
  bool operator==(const NetEvent&) const = default;
};

// "POSITION/SEQ".
std::string NetIdentity(std::string_view position, std::uint32_t seq);
std::string EventIdentity(const NetEvent& event);

std::string FormatNetEvent(const NetEvent& event);
// None when the text is not a well-formed event.
std::optional<NetEvent> ParseNetEvent(std::string_view text);

// Whether two QSOs hold the same fields the log file shows, score aside.
bool SameLoggedFields(const Qso& a, const Qso& b);

}  // namespace zvk
