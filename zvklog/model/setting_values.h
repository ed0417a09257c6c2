#pragma once
// What each setting may hold. The setup dialogs accept only these
// characters, and every value read back from a file (the configuration file,
// an existing log's header) is held to the same rule: a stored value that
// fails it is treated as missing. The own call names the station's files, so
// no NUL, control character or path separator ever reaches a file name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zvk {

// The shortest own call the Station dialog takes.
inline constexpr std::size_t kOwnCallMin = 3;

// The characters each dialog accepts (typed keys are upper-cased first).
bool IsCallChar(std::uint8_t c);       // Station: blank, "/", 0-9, A-Z
bool IsDigitChar(std::uint8_t c);      // ZVK Number
bool IsNameChar(std::uint8_t c);       // Name: codes 32 to 241
bool IsEmailChar(std::uint8_t c);      // E-mail: codes 33 to 126
bool IsRdaChar(std::uint8_t c);        // RDA: "-", 0-9, A-Z
bool IsAddressChar(std::uint8_t c);    // Address lines: codes 32 to 254
// Values no dialog edits (contest name, club, category): no control character.
bool IsPlainTextChar(std::uint8_t c);

// Whether every character of text is one that accepts takes.
bool HoldsOnly(std::string_view text, bool (*accepts)(std::uint8_t));

// Whether call is an own call the Station dialog takes: 3 to 11 characters
// A-Z, 0-9 and "/", each "/" between two other characters (no blank, no "/"
// at either end, no "//").
bool IsCallSign(std::string_view call);

// A call read from a file as the Station dialog would have taken it: blanks
// at either end removed, a to z upper-cased, cut to 11 characters. Nothing
// when what is left is no call sign (a blank or a control character inside,
// a "/" at either end, fewer than 3 characters).
std::optional<std::string> StoredCallSign(std::string_view text);

}  // namespace zvk
