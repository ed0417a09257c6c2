/*
 * Builds log text for tests in the fixed columns of the QSO line. VariedQsoLines derives a QSO's
 * fields from its running number and has ReportQsoLine format them, and ReportLog puts such lines
 * between a header and the closing line. Nothing is random or kept between calls, so the same
 * count gives the same lines.
 */
#include "report/report_log.h"

#include <chrono>
#include <cstdio>

namespace zvk::testing {

std::string ReportQsoLine(const ReportQso& q, int n) {
  const bool cw = q.mode == "CW";
  char line[160];
  // The precisions cut long texts and the widths pad short ones, so an overlong call can't shift
  // the columns after it. The number and its padding fill 8 characters: 42 gives "042" and 5
  // blanks, 1234 gives 4 and 4.
  std::snprintf(line, sizeof line, "QSO: %5.5s %-2.2s %-10.10s %-4.4s RA3ABC       %-3s %03d%*s %-12.12s %-3s %-8.8s  2      ",
                q.frequency.c_str(), q.mode.c_str(), q.date.c_str(), q.time.c_str(), cw ? "599" : "59", n,
                n < 1000 ? 5 : n < 10000 ? 4 : 3, "", q.call.c_str(), cw ? "599" : "59", q.received.c_str());
  return line;
}

std::vector<std::string> ReportLog(const std::vector<std::string>& qso_lines) {
  // The order matters to callers that change a header line by index, such as the CONTEST line at
  // index 2.
  std::vector<std::string> log{"START-OF-LOG: 2.0", "CREATED-BY: NOVALT software", "CONTEST: ZVK CONTEST",
                               "CALLSIGN: RA3ABC",  "ZVK-NUMBER: ",               "SECTION (RDA): MO-12",
                               "CATEGORY: SOAB-LP", "NAME: Ivan",                 "E-MAIL: ",
                               "ADDRESS: ",         "ADDRESS: ",                  "ADDRESS: ",
                               "CLUB: ",            "EQUIPMENT: ",                "ANTENNAE: ",
                               "SOAPBOX: "};
  log.insert(log.end(), qso_lines.begin(), qso_lines.end());
  log.push_back("END-OF-LOG:");
  return log;
}

std::vector<std::string> VariedQsoLines(int count) {
  static const char* kFrequencies[] = {" 1800", " 3500", " 7000", "14000", "21000", "28000"};
  static const char* kPrefixes[] = {"DL", "RA", "UA9", "JA", "G", "RW0"};
  std::vector<std::string> lines;
  int minute = 14 * 60;
  for (int n = 1; n <= count; ++n) {
    // Three QSOs take three minutes: numbers 1 and 2 share 14:01, number 3 is at 14:03.
    minute += n % 3 == 0 ? 2 : n % 3 == 1 ? 1 : 0;
    // Minutes run on past 1440, and whole days of them move the date forward.
    const std::chrono::year_month_day day{std::chrono::sys_days{std::chrono::year{2026} / 12 / 30} +
                                          std::chrono::days{minute / 1440}};
    char date[24], time[24];
    std::snprintf(date, sizeof date, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    std::snprintf(time, sizeof time, "%02d%02d", minute / 60 % 24, minute % 60);
    ReportQso q;
    q.frequency = kFrequencies[(n / 7) % 6];
    q.mode = (n / 3) % 2 == 0 ? "CW" : "PH";
    q.date = date;
    q.time = time;
    // Every 11th QSO repeats the call of five QSOs before: a dupe when the band and mode match.
    const int who = n % 11 == 0 ? n - 5 : n;
    // QSO 33 takes who = 28 and so the call G2CBA of QSO 28. Both are on 21000 in PH, which makes
    // it a dupe.
    q.call = std::string(kPrefixes[who % 6]) + std::to_string(who % 9 + 1) + static_cast<char>('A' + who % 26) +
             static_cast<char>('A' + who / 26 % 26) + static_cast<char>('A' + who / 676 % 26);
    // With n a multiple of 4 this yields ten member numbers, 1, 5, 9 up to 37, so QSO 44 repeats
    // the ZVK-5 of QSO 4.
    q.received = n % 4 == 0 ? "ZVK-" + std::to_string(n % 40 + 1) : std::to_string(n % 900 + 1);
    lines.push_back(ReportQsoLine(q, n));
  }
  return lines;
}

}  // namespace zvk::testing
