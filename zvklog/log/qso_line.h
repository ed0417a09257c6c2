#pragma once
// The fixed-column "QSO: " line of the log file: building it, reading it
// back, and the exchange rules that go with it. Pure functions of texts.
#include <cstddef>
#include <string>
#include <string_view>

#include "zvklog/model/exchange.h"
#include "zvklog/model/qso.h"

namespace zvk {

inline constexpr std::size_t kQsoLineLength = 91;
// A log line is read with at most this many characters.
inline constexpr std::size_t kLogReadLineMax = 94;

// The 91-character line of a scored QSO. Each field is padded or cut to its
// column width, so the line always has its full length. The frequency field
// holds the QSO's frequency text (kHz, such as "14025") when the read-back
// takes it for the same band, else the band's own text (" 3500" for "3800",
// which would read back as 1.8 MHz).
std::string BuildQsoLine(std::string_view own_call, const Qso& q);

// The token rule of the log's QSO lines and the editor's line: leading
// blanks go, the token is the text up to the next blank, and that blank
// stays for the next token. With no blank left the token is empty and the
// rest stays as it is. The reader views the line it is given.
class TokenReader {
 public:
  explicit TokenReader(std::string_view line) : length_(line.size()), rest_(line) {}

  std::string Next() {
    auto first = rest_.find_first_not_of(' ');
    rest_.remove_prefix(first == std::string_view::npos ? rest_.size() : first);
    column_ = length_ - rest_.size() + 1;
    auto blank = rest_.find(' ');
    if (blank == std::string_view::npos) return {};
    std::string token(rest_.substr(0, blank));
    rest_.remove_prefix(blank);
    return token;
  }
  std::size_t Remaining() const { return rest_.size(); }
  // The column (from 1) where the last token began.
  std::size_t Column() const { return column_; }

 private:
  std::size_t length_;
  std::size_t column_ = 1;
  std::string_view rest_;
};

// The band of a frequency text by its first two characters; 1 when none is known.
int BandFromFrequency(std::string_view frequency);

// True for a line that the read-back takes as a QSO: longer than 55
// characters and "QSO:" at its very start.
bool IsQsoLine(std::string_view line);

// The fields of one QSO line, taken by the token rule (a token is the text
// before the next blank; a field with no blank after it reads as empty).
// The received exchange is as read (at most 8 characters, a "/" brought to
// position 4), not yet normalised; there is no score.
struct ParsedQsoLine : Qso {
  bool has_call = false;  // false when the line ends too early for the call
};
ParsedQsoLine ParseQsoLine(std::string_view line);

}  // namespace zvk
