#pragma once
// How a subsystem that waits (the sender between characters, the trainer
// while a station sends, the time entry) serves the operator meanwhile. The
// operating loop hands the run this service: through it a waiting subsystem
// has the loop act on the keys that come and do its idle work, without
// knowing the loop.
#include "common/key.h"
#include "platform/platform.h"

namespace zvk {

struct RunState;

// The situations the program reads keys in; each is a column of the key table.
enum class KeySituation {
  Operating,        // the keyboard loop between messages
  Sending,          // while a message goes out
  AutoCqPause,      // between the calls of AUTO-CQ
  KeyboardSending,  // Alt+K: typed characters keyed at once
  TimeEntry,        // the WRITELOG time entry: the operating commands it offers
  Listening,        // TRAINING: while a simulated station sends
};

struct KeyService {
  // Carries out the key's action in the situation; false when it has none there.
  bool (*dispatch)(RunState& st, KeySituation situation, Key key) = nullptr;
  // The clock of the entry line brought to the current second.
  void (*update_clock)(RunState& st) = nullptr;
  // The typed call looked up again: partial matches, known exchange, dupe.
  void (*check_typed_call)(RunState& st) = nullptr;
};

// The key's action in the situation, through the run's key service; false
// when there is none (no service, or no action in that situation).
bool DispatchKey(RunState& st, KeySituation situation, Key key);

// The loop's idle work while another part waits, through the run's key
// service: the clock, then the typed call's check when the call changed.
void DoIdleWork(RunState& st);

// The typed call's check, through the run's key service: for a part that
// drew over the lists it shows.
void CheckTypedCallAgain(RunState& st);

// Reads the waiting key, upper-cased, keeps it as LastKey and dispatches it
// in the situation.
void ServeWaitingKey(RunState& st, KeySituation situation);

// Until the instant, or until StopSending is set or stop (when given) is true
// after a key: shows the screen and serves every key that comes meanwhile.
void ServeKeysUntil(RunState& st, KeySituation situation, platform::MonoTime until,
                    bool (*stop)(RunState& st) = nullptr);

}  // namespace zvk
