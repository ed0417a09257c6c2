/*
 * Builds the whole page as one string. RenderReportPage collects the readable QSO times once,
 * sorted, and makes the hour slots from them; the hourly chart, its note markers and the
 * multiplier chart share those slots and so the same time axis, while the rate chart makes
 * ten-minute slots of its own. Each chart function fills BarChart values and gives them to
 * RenderBarChart, and the tables are written here, with text from the files passed through
 * HtmlText. The score table comes from the log's counters, the charts from its QSO list.
 */
#include "report/report_page.h"

#include <algorithm>
#include <array>
#include <map>

#include "zvklog/model/bands.h"
#include "zvklog/model/record_limits.h"
#include "report/html_text.h"
#include "report/svg_chart.h"
#include "report/time_slots.h"

namespace zvk::report {
namespace {

constexpr std::string_view kStyle =
    "body{font-family:sans-serif;margin:1.5em;color:#222;background:#fff}"
    "h1{font-size:1.4em}h2{font-size:1.1em;margin-top:1.6em}"
    "table{border-collapse:collapse;margin:.5em 0}td,th{border:1px solid #bbb;padding:2px 8px;text-align:right}"
    "th{background:#eee}td.text{text-align:left}"
    "figure{margin:1em 0}figcaption{font-weight:bold;margin-bottom:.3em}"
    "svg.chart{display:block;font-size:10px}.tick{text-anchor:end;fill:#555}"
    ".bar-label,.bar-value{text-anchor:middle;fill:#333}.grid{stroke:#ddd}"
    ".mark{fill:#ffd54f;fill-opacity:.35;stroke:#f9a825}.mark-label{fill:#8d6e00}"
    ".marker path{fill:#c62828}"
    ".s0{fill:#1565c0}.s1{fill:#ef6c00}.s2{fill:#2e7d32}.s3{fill:#6a1b9a}.s4{fill:#c62828}.s5{fill:#00838f}"
    ".notices{color:#8d3d00}.empty-chart{color:#777}";

// BandModeCharts and DupesSection index by mode - 1, so this size holds only while kCw is 1 and
// kSsb is 2.
constexpr int kModes = 2;

// Bands are numbered from 1 and index the name table directly, whereas chart values are indexed by
// band - 1.
std::string BandName(int band) { return kBandShortName[static_cast<std::size_t>(band)]; }
std::string ModeName(int mode) { return mode == kCw ? "CW" : "SSB"; }

// The order sets the series: name i belongs to value i of each bar in HourlyChart, which is band i
// + 1.
std::vector<std::string> BandNames() {
  std::vector<std::string> names;
  for (int band = 1; band <= kBandCount; ++band) names.push_back(BandName(band) + " MHz");
  return names;
}

// The QSOs with a readable time, ascending by it.
std::vector<std::int64_t> TimedMinutes(const StationLog& log) {
  std::vector<std::int64_t> minutes;
  for (const auto& q : log.qsos)
    if (q.minute) minutes.push_back(*q.minute);
  // NoteMarkers takes the front as the first QSO. Equal minutes are kept, since each stands for a
  // QSO of its own in the rate.
  std::sort(minutes.begin(), minutes.end());
  return minutes;
}

// The hour is the two characters after a ten-character date and a separator.
std::string HourLabel(std::int64_t start) { return DateTimeText(start).substr(11, 2); }

// Notes carry a time of day only: each goes to the first such time at or
// after the note before it, from the day of the first QSO on; one after
// the last QSO's hour has no place on the chart.
std::vector<ChartMarker> NoteMarkers(const Notes& notes, const TimeSlots& hours, const std::vector<std::int64_t>& minutes) {
  std::vector<ChartMarker> markers;
  if (minutes.empty() || hours.starts.empty()) return markers;
  // The start of the first QSO's day. The remainder is taken twice because % keeps the sign:
  // minute -10 gives -10, then 1430, and so a day start of -1440 and not 0.
  const std::int64_t first_day = minutes.front() - ((minutes.front() % 1440) + 1440) % 1440;
  // The end of the last hour slot, itself no longer on the chart.
  const std::int64_t last = hours.starts.back() + hours.length;
  std::int64_t previous = first_day;
  for (const auto& note : notes.notes) {
    std::int64_t at = first_day + note.minute_of_day;
    // Rounds up to whole days. With the note before it at 23:50 (1430) and this one at 00:10 (10),
    // (1430 - 10 + 1439) / 1440 is 1 and the note lands on 1450. A note at the same minute as the
    // one before stays on that day.
    if (at < previous) at += (previous - at + 1439) / 1440 * 1440;  // the next day of that time
    // Stopping is enough, as no later note may be placed before this one.
    if (at >= last) break;
    previous = at;
    markers.push_back({hours.Position(at), note.time + " " + note.call + " " + note.text});
  }
  return markers;
}

std::string HourlyChart(const StationLog& log, const TimeSlots& hours, const std::vector<ChartMarker>& notes) {
  BarChart chart{"chart-hourly", "QSOs per hour by band", BandNames(), {}, false, std::nullopt, notes, "No QSO with a time."};
  // One bar for each slot and in the slots' order, so that the index from IndexOf is also the
  // bar's index. Hours without a QSO inside the slots keep their zeros.
  for (auto start : hours.starts)
    chart.bars.push_back({HourLabel(start), std::vector<long>(kBandCount, 0), DateTimeText(start) + ": "});
  for (const auto& q : log.qsos)
    if (q.minute)
      if (auto i = hours.IndexOf(*q.minute)) ++chart.bars[*i].values[static_cast<std::size_t>(q.band - 1)];
  // The totals go into the titles only after all QSOs are counted.
  for (auto& bar : chart.bars) {
    long total = 0;
    for (int band = 0; band < kBandCount; ++band) total += bar.values[static_cast<std::size_t>(band)];
    bar.title += std::to_string(total) + " QSOs";
  }
  return RenderBarChart(chart);
}

std::string RateChart(const std::vector<std::int64_t>& minutes) {
  // Six slots make an hour, so the limit covers the same span as the limit of the hour slots.
  const TimeSlots slots = MakeTimeSlots(minutes, 10, kMaxContiguousHours * 6);
  BarChart chart{"chart-rate", "QSOs per 10 minutes, the best 60 minutes marked", {}, {}, false, std::nullopt, {}, "No QSO with a time."};
  std::string last_hour;
  for (auto start : slots.starts) {
    // The key holds the date as well as the hour, so 14 hours on one day and on the next are told
    // apart. Only the first slot of an hour gets a label: 14:00 shows "14", and 14:10 to 14:50
    // stay blank.
    const std::string hour = DateTimeText(start).substr(0, 13);
    chart.bars.push_back({hour != last_hour ? HourLabel(start) : "", {0}, DateTimeText(start) + ": "});
    last_hour = hour;
  }
  // The result of IndexOf is used unchecked because the slots were made from these same minutes;
  // counting any other list here would need a check.
  for (auto minute : minutes) ++chart.bars[*slots.IndexOf(minute)].values[0];
  // Ten minutes are a sixth of an hour: 7 QSOs in a slot read as 42 an hour.
  for (auto& bar : chart.bars)
    bar.title += std::to_string(bar.values[0]) + " QSOs (" + std::to_string(bar.values[0] * 6) + " an hour)";
  // The window covers the minutes start to start + 59, and 0.1 is one minute on a scale of
  // ten-minute slots. It moves the right edge past the last minute: a window from 14:05 has its
  // last minute at 15:04 and is marked up to 15:05.
  if (auto best = BestWindowOf(minutes, 60))
    chart.mark = MarkedRange{slots.Position(best->start), slots.Position(best->start + 59) + 0.1,
                             "Best 60 minutes: " + std::to_string(best->qsos) + " QSOs from " +
                                 DateTimeText(best->start)};
  return RenderBarChart(chart);
}

std::string BandModeCharts(const StationLog& log) {
  BarChart qsos{"chart-bandmode-qsos", "QSOs by band and mode", {}, {}, true, std::nullopt, {}, ""};
  BarChart points{"chart-bandmode-points", "Points by band and mode", {}, {}, true, std::nullopt, {}, ""};
  // Both arrays start at zero, with bands and modes shifted down by one as indexes.
  std::array<std::array<long, kModes>, kBandCount> qso_count{}, point_sum{};
  for (const auto& q : log.qsos) {
    // Keeps the indexes inside the arrays. A QSO of another band or mode is left out, so the bars
    // can add up to less than the number of QSO lines. Dupes are not left out: they count as QSOs
    // here.
    if (q.band < 1 || q.band > kBandCount || (q.mode != kCw && q.mode != kSsb)) continue;
    ++qso_count[static_cast<std::size_t>(q.band - 1)][static_cast<std::size_t>(q.mode - 1)];
    point_sum[static_cast<std::size_t>(q.band - 1)][static_cast<std::size_t>(q.mode - 1)] += q.points;
  }
  // Each pair of band and mode gets a bar, even at zero, and both charts get theirs in the same
  // order.
  for (int band = 1; band <= kBandCount; ++band)
    for (int mode = kCw; mode <= kSsb; ++mode) {
      const std::string name = BandName(band) + " " + ModeName(mode);
      const long n = qso_count[static_cast<std::size_t>(band - 1)][static_cast<std::size_t>(mode - 1)];
      const long p = point_sum[static_cast<std::size_t>(band - 1)][static_cast<std::size_t>(mode - 1)];
      qsos.bars.push_back({name, {n}, name + ": " + std::to_string(n) + " QSOs"});
      points.bars.push_back({name, {p}, name + ": " + std::to_string(p) + " points"});
    }
  return RenderBarChart(qsos) + RenderBarChart(points);
}

std::string MultsChart(const StationLog& log, const TimeSlots& hours) {
  BarChart chart{"chart-mults", "Multipliers over time", {"before the hour", "new in the hour"}, {}, false, std::nullopt, {}, "No QSO with a time."};
  // Counts the QSOs that brought a new multiplier, by hour. One without a readable time is missing
  // here, so the last total can be lower than the score's.
  std::vector<long> new_in(hours.starts.size(), 0);
  for (const auto& q : log.qsos)
    if (q.minute && !q.new_mult.empty())
      if (auto i = hours.IndexOf(*q.minute)) ++new_in[*i];
  // Grows only after an hour's bar is made. With 5 new in the first hour and 3 in the second, the
  // bars are {0, 5} and {5, 3}, and the second title says "3 new, 8 in all".
  long before = 0;
  for (std::size_t i = 0; i < hours.starts.size(); ++i) {
    chart.bars.push_back({HourLabel(hours.starts[i]), {before, new_in[i]},
                          DateTimeText(hours.starts[i]) + ": " + std::to_string(new_in[i]) + " new, " +
                              std::to_string(before + new_in[i]) + " in all"});
    before += new_in[i];
  }
  return RenderBarChart(chart);
}

std::string PointsCharts(const StationLog& log) {
  long member = 0, other_group = 0, same_group = 0, dupes = 0;
  // A map keeps the groups in character order, which becomes the order of the bars.
  std::map<char, long> groups;
  for (const auto& q : log.qsos) {
    // The order of the tests decides: a dupe counts as nothing else, and a member in the own group
    // counts as a member. Each QSO lands in exactly one of the four, so the four bars add up to
    // all QSO lines.
    if (q.dupe) ++dupes;
    else if (q.member) ++member;
    else if (q.points_group == log.own_points_group) ++same_group;
    else ++other_group;
    // The same QSOs as same_group and other_group together, split by group letter.
    if (!q.dupe && !q.member) ++groups[q.points_group];
  }
  BarChart points{"chart-points", "QSOs by points", {}, {}, true, std::nullopt, {}, ""};
  // The point values are fixed text and not taken from q.points, so a change of the scoring has to
  // be made here too.
  points.bars = {{"10", {member}, "Members: 10 points each"},
                 {"5", {other_group}, "Another points group: 5 points each"},
                 {"2", {same_group}, "The own points group: 2 points each"},
                 {"dupe", {dupes}, "Dupes: no points"}};
  BarChart by_group{"chart-groups",
                    "Non-member QSOs by the other station's points group (own group " +
                        std::string(1, log.own_points_group) + ")",
                    {}, {}, true, std::nullopt, {}, "No QSO with a non-member."};
  for (const auto& [group, count] : groups)
    by_group.bars.push_back({std::string(1, group), {count}, "Group " + std::string(1, group) + ": " + std::to_string(count) + " QSOs"});
  return RenderBarChart(points) + RenderBarChart(by_group);
}

std::string DupesSection(const StationLog& log) {
  BarChart chart{"chart-dupes", "Dupes by band", {"CW", "SSB"}, {}, true, std::nullopt, {}, ""};
  // The bars come first, in band order, each with a zero for CW and one for SSB, so that the loop
  // below can count by band - 1 and mode - 1.
  for (int band = 1; band <= kBandCount; ++band) chart.bars.push_back({BandName(band), {0, 0}, BandName(band) + " MHz"});
  std::string rows;
  for (const auto& q : log.qsos) {
    if (!q.dupe) continue;
    if (q.band >= 1 && q.band <= kBandCount && (q.mode == kCw || q.mode == kSsb))
      ++chart.bars[static_cast<std::size_t>(q.band - 1)].values[static_cast<std::size_t>(q.mode - 1)];
    rows += "<tr><td class=\"text\">" + HtmlText(q.date + " " + q.time) + "</td><td class=\"text\">" +
            HtmlText(q.call) + "</td><td>" + BandName(q.band) + "</td><td class=\"text\">" + ModeName(q.mode) +
            "</td></tr>";
  }
  return "<h2>Dupes</h2>" + RenderBarChart(chart) +
         "<table id=\"dupe-list\"><tr><th>Time</th><th>Call</th><th>Band</th><th>Mode</th></tr>" + rows + "</table>";
}

// Lists all the notes in the file's order, also those that NoteMarkers leaves off the chart.
std::string NotesSection(const Notes& notes) {
  std::string html = "<h2>Notes</h2><table id=\"notes\"><tr><th>Time</th><th>Call</th><th>Note</th></tr>";
  for (const auto& note : notes.notes)
    html += "<tr><td class=\"text\">" + HtmlText(note.time) + "</td><td class=\"text\">" + HtmlText(note.call) +
            "</td><td class=\"text\">" + HtmlText(note.text) + "</td></tr>";
  return html + "</table>";
}

std::string TrainingSection(const TrainingRuns& training) {
  std::vector<TrainingRun> runs = training.runs;
  // A stable sort keeps runs that started in the same minute in the order of the history file. It
  // works on a copy, as the sources are const.
  std::stable_sort(runs.begin(), runs.end(),
                   [](const TrainingRun& a, const TrainingRun& b) { return a.start_minute < b.start_minute; });
  // The division rounds up, so there are never more labels than the limit: if it were 30, 70 runs
  // would give (70 + 29) / 30 = 3, a label on every third run and 24 in all.
  const std::size_t every = runs.size() <= kMaxLabelledRuns ? 1 : (runs.size() + kMaxLabelledRuns - 1) / kMaxLabelledRuns;
  BarChart rate{"chart-training-rate", "Training runs: QSOs per hour", {}, {}, true, std::nullopt, {}, "No training run."};
  BarChart verified{"chart-training-verified", "Training runs: verified points", {}, {}, true, std::nullopt, {}, "No training run."};
  BarChart busts{"chart-training-busts", "Training runs: busts", {}, {}, true, std::nullopt, {}, "No training run."};
  std::string rows;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const TrainingRun& run = runs[i];
    const std::string when = run.date + " " + run.time;
    // Cuts the year and its dash off the date. substr throws when the date has fewer than five
    // characters, so a run must carry a full date.
    const std::string label = i % every == 0 ? run.date.substr(5) : "";
    rate.bars.push_back({label, {run.Rate()}, when + ": " + std::to_string(run.Rate()) + " QSOs an hour"});
    verified.bars.push_back({label, {run.verified}, when + ": " + std::to_string(run.verified) + " points verified"});
    busts.bars.push_back({label, {run.busts}, when + ": " + std::to_string(run.busts) + " busts"});
    rows += "<tr><td class=\"text\">" + HtmlText(when) + "</td><td>" + std::to_string(run.minutes) + "</td><td>" +
            std::to_string(run.qsos) + "</td><td>" + std::to_string(run.Rate()) + "</td><td>" +
            std::to_string(run.claimed) + "</td><td>" + std::to_string(run.verified) +
            "</td><td>" + std::to_string(run.busts) + "</td></tr>";
  }
  return "<h2>Training</h2>" + RenderBarChart(rate) + RenderBarChart(verified) + RenderBarChart(busts) +
         "<table id=\"training-runs\"><tr><th>Start (UTC)</th><th>Minutes</th><th>QSOs</th><th>Rate</th>"
         "<th>Claimed</th><th>Verified</th><th>Busts</th></tr>" +
         rows + "</table>";
}

// The name and attributes go into the markup unescaped; the callers pass only band names and fixed
// text, and text from a file would need HtmlText first.
std::string TotalsRow(const ScoreCounters& counters, int row, const std::string& name, const std::string& attributes) {
  return "<tr " + attributes + "><th>" + name + "</th><td class=\"cw\">" + std::to_string(counters.At(row, kCwQsos)) +
         "</td><td class=\"ssb\">" + std::to_string(counters.At(row, kSsbQsos)) + "</td><td class=\"points\">" +
         std::to_string(counters.At(row, kPoints)) + "</td><td class=\"mults\">" +
         std::to_string(counters.At(row, kMults)) + "</td></tr>";
}

std::string TotalsSection(const StationLog& log) {
  std::string html =
      "<h2>Score</h2><table id=\"totals\"><tr><th>Band</th><th>CW QSOs</th><th>SSB QSOs</th><th>Points</th>"
      "<th>Mults</th></tr>";
  for (int band = 1; band <= kBandCount; ++band)
    html += TotalsRow(log.counters, band, BandName(band), "class=\"band-row\" data-band=\"" + std::to_string(band) + "\"");
  html += TotalsRow(log.counters, kTotalRow, "Total", "id=\"total-row\"");
  // The first operand is widened before the addition, so the sum is made in 64 bits and not in the
  // counters' own type.
  const std::int64_t qsos = std::int64_t{log.counters.At(kTotalRow, kCwQsos)} + log.counters.At(kTotalRow, kSsbQsos);
  // The final score is printed as the log carries it, not multiplied again here.
  html += "</table><p>" + std::to_string(qsos) + " QSOs, " + std::to_string(log.counters.At(kTotalRow, kPoints)) +
          " points times " + std::to_string(log.counters.At(kTotalRow, kMults)) +
          " multipliers: final score <span id=\"final-score\">" + std::to_string(log.final_score) + "</span></p>";
  return html;
}

}  // namespace

std::string RenderReportPage(const ReportSources& sources) {
  const StationLog& log = sources.log;
  const auto minutes = TimedMinutes(log);
  // Made once and passed on: the note markers and both hourly charts must use the same slots to
  // line up.
  const TimeSlots hours = MakeTimeSlots(minutes, 60, kMaxContiguousHours);
  const std::string heading = log.own_call + (log.contest.empty() ? "" : " in the " + log.contest);
  std::vector<std::string> notices = sources.notices;
  // TimedMinutes drops only the QSOs without a time, so the difference is their number, and the
  // test keeps the unsigned subtraction from being written out as zero.
  if (minutes.size() < log.qsos.size())
    notices.push_back(std::to_string(log.qsos.size() - minutes.size()) +
                      " QSO lines have no readable date and time: counted in the score, not in the charts over time.");
  if (!hours.contiguous) notices.push_back("The QSOs span more than " + std::to_string(kMaxContiguousHours) +
                                           " hours: the charts over time show only the hours with QSOs.");
  if (sources.notes && sources.notes->skipped_lines > 0)
    notices.push_back(std::to_string(sources.notes->skipped_lines) + " lines of the notes file are no note.");
  if (sources.training && sources.training->skipped_lines > 0)
    notices.push_back(std::to_string(sources.training->skipped_lines) + " lines of the training history are no run.");

  std::string html;
  html.reserve(64 * 1024 + log.qsos.size() * 8);
  // The policy forbids every load and every script and allows inline styles only, which is why the
  // style sheet is written into the page. A script or an outside image added later would stay
  // blocked until this line changes.
  html += "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
          "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">"
          "<title>" + HtmlText(heading) + "</title><style>";
  html += kStyle;
  html += "</style></head><body><h1>" + HtmlText(heading) + "</h1>";
  html += "<p id=\"read-info\">Read " + std::to_string(log.lines_read) + " lines of " + HtmlText(sources.log_name) +
          ": <span id=\"qso-lines\">" + std::to_string(log.qsos.size()) + "</span> QSO lines, " +
          std::to_string(log.other_lines) + " other lines.</p>";
  if (!notices.empty()) {
    html += "<ul class=\"notices\" id=\"notices\">";
    // Notices are plain text up to this point and can hold file names; escaping one earlier would
    // show its entities on the page.
    for (const auto& notice : notices) html += "<li>" + HtmlText(notice) + "</li>";
    html += "</ul>";
  }
  html += TotalsSection(log);
  html += "<h2>Rate</h2>";
  // Without a notes file the chart is drawn with no markers.
  html += HourlyChart(log, hours, sources.notes ? NoteMarkers(*sources.notes, hours, minutes) : std::vector<ChartMarker>{});
  html += RateChart(minutes);
  html += "<h2>Bands and modes</h2>" + BandModeCharts(log);
  html += "<h2>Multipliers</h2>" + MultsChart(log, hours);
  html += "<h2>Points</h2>" + PointsCharts(log);
  html += DupesSection(log);
  // The notes and training sections depend on their file having been read; one without entries
  // still gets its heading and an empty table.
  if (sources.notes) html += NotesSection(*sources.notes);
  if (sources.training) html += TrainingSection(*sources.training);
  html += "</body></html>\n";
  return html;
}

}  // namespace zvk::report
