/*
 * Builds a bar chart as one string of SVG markup and keeps no state between calls. RenderBarChart
 * takes the widths from the number of bars and the value axis from the tallest stack, then appends
 * legend, axis, marked range, bars and markers. SVG paints later elements over earlier ones, so
 * that order puts the bars in front of the grid and the range. The parts share one Geometry and
 * one axis top, which keeps grid lines, bars and marks aligned.
 */
#include "report/svg_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "report/html_text.h"

namespace zvk::report {
namespace {

// In the units of the viewBox. The top margin holds the legend and the range's label, the bottom
// one the bar labels.
constexpr double kLeft = 48, kRight = 16, kTop = 28, kPlotHeight = 160, kBottom = 40;
constexpr double kWidestBar = 48, kNarrowestBar = 3, kPlotWidth = 880;

// A coordinate to a tenth, without a trailing ".0".
std::string Number(double value) {
  // Rounding to whole tenths first lets sign and digits come from one integer: 12.96 gives "13"
  // and -0.04 gives "0", not "-0". The sign is written apart because -5 / 10 is 0 and would lose
  // it for -0.5.
  const long tenths = std::lround(value * 10);
  std::string text = (tenths < 0 ? "-" : "") + std::to_string(std::labs(tenths) / 10);
  if (std::labs(tenths) % 10 != 0) text += "." + std::to_string(std::labs(tenths) % 10);
  return text;
}

// Appends the pieces in order, with no text made of them in between.
template <typename... Pieces>
void Append(std::string& out, const Pieces&... pieces) {
  (out.append(pieces), ...);
}

// The top of the value axis: the tallest bar rounded up to 1, 2 or 5 times a power of ten.
long AxisTop(long tallest) {
  // The top is at least 1 because the axis and the bars divide by it, even when every bar is zero.
  if (tallest <= 1) return 1;
  // The loop ends with step below tallest and step * 10 at or above it, so one of the factors
  // fits: 130 gives step 100 and top 200, 700 gives top 1000, exactly 100 gives step 10 and top
  // 100.
  long step = 1;
  while (step * 10 < tallest) step *= 10;
  for (long factor : {1, 2, 5, 10})
    if (step * factor >= tallest) return step * factor;
  return tallest;
}

// The 0L makes the sum a long; a plain 0 would add up in int.
long Total(const ChartBar& bar) { return std::accumulate(bar.values.begin(), bar.values.end(), 0L); }

struct Geometry {
  // The pitch from one bar to the next, with the gap between them included.
  double bar_width;
  double width;
  double Left(double at) const { return kLeft + at * bar_width; }
};

// The bars share 880 units but keep a pitch of 3 to 48: 10 bars get 48 each in a drawing 544 wide,
// 100 bars get 8.8, and 500 bars get 3, so that the drawing grows wider instead of the bars
// thinner.
Geometry GeometryOf(std::size_t bars) {
  const double n = static_cast<double>(std::max<std::size_t>(bars, 1));
  const double bar_width = std::clamp(kPlotWidth / n, kNarrowestBar, kWidestBar);
  return {bar_width, kLeft + bar_width * n + kRight};
}

void AppendAxis(std::string& svg, const Geometry& g, long top) {
  const double bottom = kTop + kPlotHeight;
  std::vector<long> ticks{0, top};
  // Integer halves keep the tick's text true to its line: a top of 5 has ticks 0, 2 and 5. A top
  // of 1 gets no middle tick, which would repeat the 0.
  if (top / 2 > 0) ticks.insert(ticks.begin() + 1, top / 2);
  for (long tick : ticks) {
    const double y = bottom - kPlotHeight * static_cast<double>(tick) / static_cast<double>(top);
    Append(svg, "<line class=\"grid\" x1=\"", Number(kLeft), "\" x2=\"", Number(g.width - kRight), "\" y1=\"",
           Number(y), "\" y2=\"", Number(y), "\"/>");
    Append(svg, "<text class=\"tick\" x=\"", Number(kLeft - 6), "\" y=\"", Number(y + 4), "\">", std::to_string(tick),
           "</text>");
  }
}

void AppendBar(std::string& svg, const BarChart& chart, const Geometry& g, std::size_t index, long top) {
  const ChartBar& bar = chart.bars[index];
  // Above a pitch of 6 a bar gives up one unit on each side as a gap, so 8.8 draws 6.8 wide;
  // narrower bars touch.
  const double x = g.Left(static_cast<double>(index)) + (g.bar_width > 6 ? 1 : 0);
  const double w = std::max(1.0, g.bar_width - (g.bar_width > 6 ? 2 : 0));
  const double scale = kPlotHeight / static_cast<double>(top);
  Append(svg, "<g class=\"bar\" data-index=\"", std::to_string(index), "\" data-total=\"", std::to_string(Total(bar)),
         "\"><title>", HtmlText(bar.title), "</title>");
  // A rect's y is its upper edge and y grows downwards, so each part moves y up by its height
  // before it is drawn. With a top of 50, values 30 and 20 are 96 and 64 high and start at y 92
  // and 28.
  double y = kTop + kPlotHeight;
  for (std::size_t series = 0; series < bar.values.size(); ++series) {
    // The series number still advances past an undrawn part, so a class sN means the same series
    // in each bar.
    if (bar.values[series] <= 0) continue;
    const double h = scale * static_cast<double>(bar.values[series]);
    y -= h;
    Append(svg, "<rect class=\"seg s", std::to_string(series), "\" x=\"", Number(x), "\" y=\"", Number(y),
           "\" width=\"", Number(w), "\" height=\"", Number(h), "\"/>");
  }
  if (chart.values_above)
    Append(svg, "<text class=\"bar-value\" x=\"", Number(x + w / 2), "\" y=\"", Number(y - 3), "\">",
           std::to_string(Total(bar)), "</text>");
  svg += "</g>";
  if (!bar.label.empty())
    Append(svg, "<text class=\"bar-label\" x=\"", Number(x + w / 2), "\" y=\"", Number(kTop + kPlotHeight + 14), "\">",
           HtmlText(bar.label), "</text>");
}

void AppendLegend(std::string& svg, const BarChart& chart) {
  if (chart.series.size() < 2) return;
  double x = kLeft;
  svg += "<g class=\"legend\">";
  for (std::size_t series = 0; series < chart.series.size(); ++series) {
    svg += "<g class=\"legend-item\"><rect class=\"seg s" + std::to_string(series) + "\" x=\"" + Number(x) +
           "\" y=\"8\" width=\"10\" height=\"10\"/><text x=\"" + Number(x + 14) + "\" y=\"17\">" +
           HtmlText(chart.series[series]) + "</text></g>";
    // The text's width is estimated at 7 units a byte, plus 24 for the swatch and the gaps: "QSOs"
    // moves the next item by 52.
    x += 24 + 7 * static_cast<double>(chart.series[series].size());
  }
  svg += "</g>";
}

}  // namespace

std::string RenderBarChart(const BarChart& chart) {
  std::string svg = "<figure class=\"chart-figure\"><figcaption>" + HtmlText(chart.title) + "</figcaption>";
  if (chart.bars.empty()) {
    // The paragraph takes the chart's id, so a lookup by id also finds a chart without bars.
    svg += "<p class=\"empty-chart\" id=\"" + HtmlText(chart.id) + "\">" + HtmlText(chart.empty_text) +
           "</p></figure>";
    return svg;
  }
  const Geometry g = GeometryOf(chart.bars.size());
  long tallest = 0;
  for (const auto& bar : chart.bars) tallest = std::max(tallest, Total(bar));
  const long top = AxisTop(tallest);
  const double height = kTop + kPlotHeight + kBottom;
  svg.reserve(svg.size() + chart.bars.size() * 220);
  svg += "<svg id=\"" + HtmlText(chart.id) + "\" class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         Number(g.width) + "\" height=\"" + Number(height) + "\" viewBox=\"0 0 " + Number(g.width) + " " +
         Number(height) + "\" role=\"img\" aria-label=\"" + HtmlText(chart.title) + "\">";
  AppendLegend(svg, chart);
  AppendAxis(svg, g, top);
  // Drawn before the bars so that it lies behind them; a range of no length still shows, one unit
  // wide.
  if (chart.mark) {
    const double from = g.Left(chart.mark->from), to = g.Left(chart.mark->to);
    svg += "<rect class=\"mark\" x=\"" + Number(from) + "\" y=\"" + Number(kTop) + "\" width=\"" +
           Number(std::max(1.0, to - from)) + "\" height=\"" + Number(kPlotHeight) + "\"><title>" +
           HtmlText(chart.mark->label) + "</title></rect>";
    svg += "<text class=\"mark-label\" x=\"" + Number(from) + "\" y=\"" + Number(kTop - 4) + "\">" +
           HtmlText(chart.mark->label) + "</text>";
  }
  for (std::size_t i = 0; i < chart.bars.size(); ++i) AppendBar(svg, chart, g, i, top);
  for (const auto& marker : chart.markers) {
    const double x = g.Left(marker.at);
    svg += "<g class=\"marker\"><title>" + HtmlText(marker.title) + "</title><path d=\"M" + Number(x - 4) + " " +
           Number(kTop) + "h8l-4 7z\"/></g>";
  }
  svg += "</svg></figure>";
  return svg;
}

}  // namespace zvk::report
