#pragma once
// The exchange's two forms: a member's ("ZVK-" and the number) and a serial
// number; the received exchange and the sent number brought to them.
#include <string>
#include <string_view>

namespace zvk {

struct RunState;

// The highest serial number: four digits, the most a sent exchange keeps.
inline constexpr int kMaxSerial = 9999;

// A received exchange in member form ("ZVK-" and the number) or serial
// form, padded to 8 characters, with the member number text (empty for a
// serial).
struct NormalisedExchange {
  std::string text;
  std::string member_number;
};
NormalisedExchange NormaliseReceived(std::string_view received);

// A serial text brought to at least three digits by its length: one or two
// characters get leading zeros, five to eight are cut to four, the rest stay.
std::string SerialForm(std::string_view text);

// Brings a text that begins with "ZVK" to "ZVK-" and the number (cut to 8).
std::string MemberForm(std::string_view text);
// The member number text of a member-form exchange: what follows "ZVK-", at most 4.
std::string MemberNumberOf(std::string_view member_form);

// The value of a serial text (leading blanks skipped); 0 when it is no whole
// number from 0 to 9999.
int SerialValue(std::string_view text);

// Brings SentNumber to member or serial form and sets IsMember,
// MemberNumber and (for a serial) SerialCounter to match.
void NormaliseSent(RunState& st);

}  // namespace zvk
