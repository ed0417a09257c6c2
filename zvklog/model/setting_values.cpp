/*
 * Decides what a setting may hold, from single characters up to a whole call sign. HoldsOnly
 * applies one of the character tests to a text, while StoredCallSign tidies a call before
 * IsCallSign judges it. The call and RDA tests know only upper-case letters, so text has to be
 * upper-cased before it gets there.
 */
#include "zvklog/model/setting_values.h"

#include "common/text.h"
#include "zvklog/model/settings.h"

namespace zvk {
namespace {

bool IsLetterOrDigit(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || IsDigitChar(c); }

}  // namespace

bool IsCallChar(std::uint8_t c) { return c == ' ' || c == '/' || IsLetterOrDigit(c); }
bool IsDigitChar(std::uint8_t c) { return c >= '0' && c <= '9'; }
bool IsNameChar(std::uint8_t c) { return c >= 32 && c <= 241; }
bool IsEmailChar(std::uint8_t c) { return c >= 33 && c <= 126; }
bool IsRdaChar(std::uint8_t c) { return c == '-' || IsLetterOrDigit(c); }
bool IsAddressChar(std::uint8_t c) { return c >= 32 && c <= 254; }
bool IsPlainTextChar(std::uint8_t c) { return c >= 32 && c != 127; }

// Empty text passes; a caller that needs a value has to test for that itself.
bool HoldsOnly(std::string_view text, bool (*accepts)(std::uint8_t)) {
  for (char c : text)
    if (!accepts(static_cast<std::uint8_t>(c))) return false;
  return true;
}

bool IsCallSign(std::string_view call) {
  if (call.size() < kOwnCallMin || call.size() > kOwnCallMax) return false;
  for (std::size_t i = 0; i < call.size(); ++i) {
    const auto c = static_cast<std::uint8_t>(call[i]);
    if (IsLetterOrDigit(c)) continue;
    // The index tests come first, so neither neighbour is read outside the call. In "Q1//A" each
    // "/" has another beside it, so the call is refused.
    const bool between = i > 0 && i + 1 < call.size() &&
                         IsLetterOrDigit(static_cast<std::uint8_t>(call[i - 1])) &&
                         IsLetterOrDigit(static_cast<std::uint8_t>(call[i + 1]));
    if (c != '/' || !between) return false;
  }
  return true;
}

std::optional<std::string> StoredCallSign(std::string_view text) {
  // Blanks go before the cut, so leading ones do not use up the 11 characters.
  std::string call = UpCaseText(Cut(TrimBlanks(text), kOwnCallMax));
  if (!IsCallSign(call)) return std::nullopt;
  return call;
}

}  // namespace zvk
