// The real terminal's costs: the bytes one changed cell sends (the console
// writes into a pseudo-terminal whose other end counts them), and the time
// to decode a megabyte of mixed key bytes.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/term/key_decoder.h"
#include "platform/term/ncurses_console.h"
#include "screen/text_screen.h"

namespace {

using zvk::platform::term::NcursesConsole;

// Reads what the console wrote, until nothing more comes for 20 ms (the
// pseudo-terminal passes output on asynchronously); returns the number of bytes.
std::size_t Drain(int master) {
  std::size_t total = 0;
  char buffer[65536];
  pollfd fd{master, POLLIN, 0};
  while (poll(&fd, 1, 20) > 0) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    total += static_cast<std::size_t>(n);
  }
  return total;
}

void BM_PresentOneChangedCell(benchmark::State& state, const char* term_type) {
  int master = -1, slave = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  fcntl(master, F_SETFL, O_NONBLOCK);
  std::FILE* out = fdopen(dup(slave), "w");
  std::FILE* in = fdopen(dup(slave), "r");
  std::size_t bytes = 0, presents = 0;
  {
    NcursesConsole console(out, in, "bench", term_type);
    zvk::screen::TextScreen model;
    model.SetBackground(zvk::screen::Blue);
    model.ClearWindow();
    console.Present(model);
    Drain(master);
    int column = 1;
    for (auto _ : state) {
      // A different cell each time, in a colour of its own, the cursor back
      // where the model has it.
      column = column % 70 + 1;
      model.GotoXY(column, 12);
      model.SetTextColour(static_cast<std::uint8_t>(column % 16));
      model.WriteChar(static_cast<std::uint8_t>('A' + column % 26));
      model.GotoXY(20, 21);
      console.Present(model);
      bytes += Drain(master);
      ++presents;
    }
    console.Close();
  }
  std::fclose(out);
  std::fclose(in);
  close(slave);
  close(master);
  state.counters["bytes_per_present"] = static_cast<double>(bytes) / static_cast<double>(presents ? presents : 1);
}
BENCHMARK_CAPTURE(BM_PresentOneChangedCell, tmux_256color, "tmux-256color")->Iterations(100);
BENCHMARK_CAPTURE(BM_PresentOneChangedCell, xterm_8_colours, "xterm")->Iterations(100);

// A megabyte of what an operator types: calls, Cyrillic, function keys,
// Alt keys, cursor keys, Enter.
std::string MixedKeyBytes() {
  const char* pieces[] = {"Q2ABC", "\x1bOP", "\x1b[15~", "\xd0\x96\xd0\xb6", "\x1bx", "\x1b[1;5H",
                          "\r", "599", "\x1b[21;3~", "\n", "\x7f", "\x1b[27;5;13~", "\x06\x1b[5~"};
  std::string bytes;
  for (std::size_t i = 0; bytes.size() < (1u << 20); ++i) bytes += pieces[i % std::size(pieces)];
  bytes.resize(1u << 20);
  return bytes;
}

void BM_DecodeOneMegabyte(benchmark::State& state) {
  const std::string bytes = MixedKeyBytes();
  const zvk::platform::MonoTime t0{std::chrono::seconds(10)};
  std::size_t keys = 0;
  for (auto _ : state) {
    zvk::platform::term::KeyDecoder decoder;
    for (std::size_t at = 0; at < bytes.size(); at += 4096) {
      decoder.Feed(std::string_view(bytes).substr(at, 4096), t0);
      while (auto key = decoder.Next(t0)) {
        benchmark::DoNotOptimize(*key);
        ++keys;
      }
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  state.counters["keys"] = static_cast<double>(keys) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_DecodeOneMegabyte)->Unit(benchmark::kMillisecond);

}  // namespace
