/*
 * Brings exchanges to one of two forms, chosen by whether the text begins with "ZVK" in capitals.
 * NormaliseReceived returns its result and changes nothing else. NormaliseSent writes its result
 * into the settings and, for a serial, into the counter as well.
 */
#include "zvklog/model/exchange.h"

#include "common/text.h"
#include "zvklog/model/run_state.h"

namespace zvk {

std::string MemberForm(std::string_view text) {
  std::string r = Cut(text, 8);
  // "ZVK123" becomes "ZVK-123"; a full "ZVK12345" loses its last digit to the dash and becomes
  // "ZVK-1234".
  if (Copy(r, 4, 1) != "-") Insert("-", r, 4, 8);
  return r;
}

std::string MemberNumberOf(std::string_view member_form) { return Copy(member_form, 5, 4); }

std::string SerialForm(std::string_view text) {
  std::string r = Cut(text, 8);
  switch (r.size()) {
    case 1: return "00" + r;
    case 2: return "0" + r;
    case 0: case 3: case 4: return r;
    default: return Cut(r, 4);
  }
}

NormalisedExchange NormaliseReceived(std::string_view received) {
  if (received.starts_with("ZVK")) {
    std::string member = MemberForm(received);
    return {PadRight(member, 8), MemberNumberOf(member)};
  }
  return {PadRight(SerialForm(received), 8), {}};
}

int SerialValue(std::string_view text) {
  auto first = text.find_first_not_of(' ');
  text.remove_prefix(first == std::string_view::npos ? text.size() : first);
  long value = NumberOrZero(text);
  return value >= 0 && value <= kMaxSerial ? static_cast<int>(value) : 0;
}

void NormaliseSent(RunState& st) {
  auto& s = st.settings;
  std::string sent = WithoutTrailingBlanks(s.SentNumber);
  if (sent.starts_with("ZVK")) {
    s.IsMember = true;
    sent = MemberForm(sent);
    s.MemberNumber = MemberNumberOf(sent);
  } else {
    s.MemberNumber.clear();
    s.IsMember = false;
    sent = SerialForm(sent);
    // Read after SerialForm has cut the text, so "12345" sets the counter to 1234, matching
    // SentNumber.
    st.logging.SerialCounter = SerialValue(sent);
  }
  s.SentNumber = sent;
}

}  // namespace zvk
