#pragma once
// The screen model on a real terminal through ncursesw: only the cells that
// changed are sent, code page 866 as Unicode, the DOS colours as the
// terminal's. ncurses does output only; keys come through our own decoder.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/term/shown_screen.h"
#include "screen/text_screen.h"

struct screen;  // ncurses' SCREEN

namespace zvk::platform::term {

class NcursesConsole : public Console {
 public:
  // Opens the terminal `out`/`in` (of type term_type, or $TERM when null);
  // throws NoTerminal for a type it does not know or one that cannot place
  // the cursor.
  // program_name is used in the message shown while the terminal is too small.
  NcursesConsole(std::FILE* out, std::FILE* in, std::string program_name, const char* term_type = nullptr);
  ~NcursesConsole() override;
  NcursesConsole(const NcursesConsole&) = delete;
  NcursesConsole& operator=(const NcursesConsole&) = delete;

  void Present(const screen::TextScreen& model) override;
  // Shows a notice over row 1, columns 15 to 49 (an area the screens leave
  // free); an empty text takes it away.
  void ShowNotice(std::string_view text);
  // False while the terminal is too small for the screen (a note asks to
  // enlarge it instead).
  bool ShowsTheScreen() const { return !too_small_; }
  // The terminal's bell.
  void Bell();
  // Reads the terminal's size again and draws everything anew.
  void Resized();
  // What the terminal must receive to leave the screen as ncurses leaves it
  // (for a restore from a signal handler).
  std::string ExitStrings() const;
  // Leaves ncurses: the terminal as it was before. Safe to call twice.
  void Close();

 private:
  void DrawRuns(const screen::TextScreen& model);
  void DrawCell(int column, int row, const screen::Cell& cell);
  void DrawNotice();
  // The notice covers the cell: the model's cell is not drawn there.
  bool UnderNotice(int column, int row) const;
  void PlaceCursor(const screen::TextScreen& model);
  void ShowTooSmall();
  int PairFor(int foreground, int background) const;

  std::FILE* out_;
  std::string program_name_;
  ::screen* screen_ = nullptr;
  int colours_ = 0;  // 16, 8, or 0 for none
  int pairs_ = 0;
  bool too_small_ = false;
  bool closed_ = false;
  std::string notice_;
  struct PresentedState {
    const screen::TextScreen* model = nullptr;
    std::uint64_t generation = 0;
    int cursor_column = 0, cursor_row = 0;
    bool cursor_visible = false;
    bool operator==(const PresentedState&) const = default;
  } presented_;
  screen::TextScreen last_model_;  // to draw again after a resize
  ShownScreen shown_;
};

}  // namespace zvk::platform::term
