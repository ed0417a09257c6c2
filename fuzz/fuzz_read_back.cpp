// Reads a fuzzed log back at start-up, in a temporary folder: the old log
// must come out unchanged as the backup, every QSO line it holds must come
// out as one full-width line of the new log, and every line that looks like
// a QSO but is not taken as one must be kept in the skipped-lines file.
#include <stdlib.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "common/text_file.h"
#include "platform/fake/fake_platform.h"
#include "support/temp_folder.h"
#include "zvklog/log/log_rebuild.h"
#include "zvklog/log/qso_line.h"

namespace {


// Random bytes seldom form a QSO line, so each input line is also laid over
// a real QSO line at an offset taken from its first byte; the input itself
// follows as it is.
std::string LogFrom(std::string_view input) {
  const std::string qso =
      "QSO: 14000 CW 2003-04-26 1234 Q1OWN        599 001      Q2ABC        599 ZVK-123   10  123 ";
  std::string log = "START-OF-LOG: 2.0\r\n";
  std::size_t start = 0;
  while (start < input.size()) {
    std::size_t end = std::min(input.find('\n', start), input.size());
    std::string_view piece = input.substr(start, end - start);
    std::string line = qso;
    if (!piece.empty()) {
      std::size_t at = static_cast<unsigned char>(piece[0]) % qso.size();
      line.replace(at, std::min(piece.size() - 1, line.size() - at), piece.substr(1));
    }
    log += line + "\r\n";
    start = end + 1;
  }
  log += input;
  return log;
}

// "QSO:" in any case after any blanks.
bool LooksLikeAQso(std::string_view line) {
  line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
  if (line.size() < 4) return false;
  std::string tag(line.substr(0, 4));
  for (auto& c : tag) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return tag == "QSO:";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zvk;
  std::string log = LogFrom(std::string_view(reinterpret_cast<const char*>(data), size));
  std::string_view bytes = log;
  zvk::testing::TempFolder folder(zvk::testing::TempFolder::Place::InMemory);
  folder.Write("Q1OWN.LOG", bytes);
  platform::fake::FakePlatform fake(folder.path());
  RunState st(fake.platform);
  st.settings.OwnCall = "Q1OWN";
  st.startup.ExistingLogFound = true;
  ReplaceLogWithRebuild(st);

  if (folder.Read("Q1OWN.BAK") != bytes) std::abort();
  std::size_t old_qsos = 0, new_qsos = 0;
  for (const auto& line : SplitTextLines(bytes, kLogReadLineMax)) old_qsos += IsQsoLine(line);
  for (const auto& line : SplitTextLines(folder.Read("Q1OWN.LOG"), 1000)) {
    if (!IsQsoLine(line)) continue;
    if (line.size() != kQsoLineLength) std::abort();
    ++new_qsos;
  }
  if (new_qsos != old_qsos) std::abort();

  const auto skipped = SplitTextLines(folder.Read("Q1OWN.SKP"), 1000);
  for (const auto& line : SplitTextLines(bytes, kLogReadLineMax)) {
    if (IsQsoLine(line) || !LooksLikeAQso(line)) continue;
    if (std::find(skipped.begin(), skipped.end(), line) == skipped.end()) std::abort();
  }
  return 0;
}
