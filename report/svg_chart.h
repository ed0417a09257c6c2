#pragma once
// Bar charts as inline SVG: bars of one or more stacked series, a label
// under each bar that has one, an optional marked range and markers above
// the bars. The elements carry stable classes for the page's tests: the
// chart's <svg> its id and "chart", each bar a <g class="bar">, each part of
// a bar a <rect class="seg sN"> (N the series), each label a
// <text class="bar-label">, the range a <rect class="mark">, each marker a
// <g class="marker">.
#include <optional>
#include <string>
#include <vector>

namespace zvk::report {

struct ChartBar {
  std::string label;         // under the bar; empty for none
  std::vector<long> values;  // one per series, stacked from the bottom
  std::string title;         // shown when the pointer rests on the bar
};

// Positions along the bars count in bars: 0 is the left edge of the first
// bar, 1.5 the middle of the second.
struct MarkedRange {
  double from = 0, to = 0;
  std::string label;
};
struct ChartMarker {
  double at = 0;
  std::string title;
};

struct BarChart {
  std::string id;
  std::string title;
  std::vector<std::string> series;  // names for the legend; one series needs none
  std::vector<ChartBar> bars;
  bool values_above = false;        // the bar's total written above it
  std::optional<MarkedRange> mark;
  std::vector<ChartMarker> markers;
  std::string empty_text = "Nothing to show.";  // in place of the bars when there are none
};

// The chart's figure: a <figure> with a caption and the SVG. Texts may hold
// anything: they are escaped.
std::string RenderBarChart(const BarChart& chart);

}  // namespace zvk::report
