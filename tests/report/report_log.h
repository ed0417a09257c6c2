#pragma once
// Logs for the report's tests: QSO lines as the logger writes them, of
// every band and mode, members, dupes and stations of other points groups.
#include <string>
#include <vector>

namespace zvk::testing {

struct ReportQso {
  std::string frequency = "14000";  // 5 characters
  std::string mode = "CW";
  std::string date = "2026-12-30";
  std::string time = "1400";
  std::string call = "DL1ABC";
  std::string received = "001";
};

// The 91-character line, sent number n; its points and multiplier columns
// are as a hand may have left them (the report scores the line again).
std::string ReportQsoLine(const ReportQso& q, int n);

// A header of RA3ABC in the ZVK CONTEST, the lines, and "END-OF-LOG:".
std::vector<std::string> ReportLog(const std::vector<std::string>& qso_lines);

// count varied QSO lines from 2026-12-30 14:00 on, a minute or two apart:
// the six bands, CW and PH, members (multipliers and repeats), dupes, calls
// at home and abroad.
std::vector<std::string> VariedQsoLines(int count);

// A country list that puts DL and the other European prefixes into group 3.
inline const std::vector<std::string> kCountryList{"3 DL,DJ,DK,F,G,I,OK,SP", "5 JA,VK,ZL"};

}  // namespace zvk::testing
