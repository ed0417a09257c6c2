#pragma once
// What the folder of the new user of the whole-run tests holds: the log
// header, the summary header and the score table, as the user's answers
// make them. Shared by the harness runs and the runs in a real terminal.
#include <string>
#include <vector>

namespace zvk::testing {

// Lines as a file holds them: each ended by CR LF.
inline std::string Crlf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

inline std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Call RA3ABC, no ZVK number, SOAB-LP, a name, an e-mail, two address
// lines and the RDA.
inline const std::vector<std::string> kNewUserHeader{
    "START-OF-LOG: 2.0",
    "CREATED-BY: NOVALT software",
    "CONTEST: ZVK CONTEST",
    "CALLSIGN: RA3ABC",
    "ZVK-NUMBER: ",
    "SECTION (RDA): MO-12",
    "CATEGORY: SOAB-LP",
    "NAME: Ivan Petrov",
    "E-MAIL: ra3abc@example.org",
    "ADDRESS: Lenina 1",
    "ADDRESS: Moscow",
    "ADDRESS: ",
    "CLUB: ",
    "EQUIPMENT: ",
    "ANTENNAE: ",
    "SOAPBOX: ",
};

// The summary's header: the log header without its first two lines and
// without the empty address line.
inline std::vector<std::string> NewUserSummaryHeader() {
  std::vector<std::string> lines;
  for (std::size_t i = 2; i < kNewUserHeader.size(); ++i)
    if (kNewUserHeader[i] != "ADDRESS: ") lines.push_back(kNewUserHeader[i]);
  return lines;
}

// The score table of QSOs on 14 MHz CW alone: its band line, its total line
// and the lines of the totals and the final score.
struct Score14Cw {
  std::string band;
  std::string total;
  std::string qsos;
  std::string points;
  std::string mults;
  std::string final_score;
};

inline std::vector<std::string> ScoreTable(const Score14Cw& s) {
  return {"",
          "SCORE TABLE:",
          "----------------------------------",
          "Band         QSOs:   Points  Mults",
          "           CW   SSB",
          "----------------------------------",
          "1.8         0     0      0      0",
          "3.5         0     0      0      0",
          "7           0     0      0      0",
          s.band,
          "21          0     0      0      0",
          "28          0     0      0      0",
          "",
          s.total,
          "----------------------------------",
          "",
          s.qsos,
          s.points,
          s.mults,
          "",
          s.final_score,
          "",
          "* NOVALT software"};
}

}  // namespace zvk::testing
