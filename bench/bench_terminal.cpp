// The real terminal's costs: the bytes one changed cell sends (the console
// writes into a pseudo-terminal whose other end counts them), and the time
// to decode a megabyte of mixed key bytes, alone and as keys read through
// the keyboard's reader thread from a pipe.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>

#include "platform/term/key_decoder.h"
#include "platform/term/ncurses_console.h"
#include "platform/term/terminal_keyboard.h"
#include "platform/pseudo_terminal.h"
#include "screen/text_screen.h"

namespace {

using zvk::platform::term::NcursesConsole;

void BM_PresentOneChangedCell(benchmark::State& state, const char* term_type) {
  zvk::platform::term::PseudoTerminal terminal(80, 25);
  if (!terminal.ok()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  std::size_t bytes = 0, presents = 0, most = 0;
  NcursesConsole console(terminal.out(), terminal.in(), "bench", term_type);
  zvk::screen::TextScreen model;
  model.SetBackground(zvk::screen::Blue);
  model.ClearWindow();
  console.Present(model);
  terminal.Output();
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
    const std::size_t sent = terminal.Output().size();
    bytes += sent;
    most = std::max(most, sent);
    ++presents;
  }
  console.Close();
  state.counters["bytes_per_present"] = static_cast<double>(bytes) / static_cast<double>(presents ? presents : 1);
  state.counters["most_bytes"] = static_cast<double>(most);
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

// The same megabyte written into a pipe by another thread while the
// keyboard reads it key by key: the reader thread's reads, the handover to
// the main thread and the decoding.
void BM_ReadOneMegabyteOfKeys(benchmark::State& state) {
  const std::string bytes = MixedKeyBytes();
  std::size_t expected = 0;
  {
    zvk::platform::term::KeyDecoder decoder;
    const zvk::platform::MonoTime t0{std::chrono::seconds(10)};
    decoder.Feed(bytes, t0);
    while (decoder.Next(t0 + std::chrono::seconds(1))) ++expected;
  }
  for (auto _ : state) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    std::size_t keys = 0;
    {
      zvk::platform::term::TerminalKeyboard keyboard(fds[0], -1, {});
      std::thread writer([&] {
        for (std::size_t at = 0; at < bytes.size();) {
          const ssize_t n = write(fds[1], bytes.data() + at, bytes.size() - at);
          if (n <= 0) break;
          at += static_cast<std::size_t>(n);
        }
      });
      for (; keys < expected; ++keys) benchmark::DoNotOptimize(keyboard.ReadKey());
      writer.join();
    }
    close(fds[0]);
    close(fds[1]);
    state.counters["keys"] = static_cast<double>(keys);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadOneMegabyteOfKeys)->Unit(benchmark::kMillisecond);

}  // namespace
