#include "platform/term/ncurses_console.h"

#include <sys/ioctl.h>
#include <langinfo.h>
#include <unistd.h>

#include <cwchar>
#include <clocale>
#include <cstdlib>
#include <cstring>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <ncursesw/curses.h>
#include <ncursesw/term.h>

#include "common/code_page.h"
#include "platform/term/terminal_colours.h"
#include "platform/term/no_terminal.h"

namespace zvk::platform::term {
namespace {

constexpr int kNoticeRow = 1, kNoticeFirst = 15, kNoticeLast = 49;
constexpr std::uint8_t kNoticeAttribute = screen::Yellow | (screen::Red << 4);

// ncursesw writes characters in the locale's encoding: take the user's, and
// UTF-8 where that is plain ASCII (the C locale). Only character handling
// changes; numbers and texts keep the C rules.
void UseUtf8Characters() {
  if (std::setlocale(LC_CTYPE, "") && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "C.utf8");
}

// The current terminal has the capability.
bool HasString(const char* name) {
  const char* value = tigetstr(name);
  return value != nullptr && value != reinterpret_cast<char*>(-1);
}

// Throws NoTerminal when the terminal type is unknown or cannot place the
// cursor (dumb): that one would show nothing while the keys act. Looked up
// before newterm(), whose failure leaves its memory behind, and so that a
// refused terminal receives nothing.
void CheckTerminalType(const char* term_type, int fd) {
  const char* type = term_type ? term_type : std::getenv("TERM");
  const std::string quoted_type = std::string("\"") + (type ? type : "") + "\"";
  TERMINAL* const before = cur_term;
  int error = 0;
  if (setupterm(type, fd, &error) != OK) throw NoTerminal("does not know the terminal type " + quoted_type + " (see TERM)");
  const bool places_the_cursor = HasString("cup");
  del_curterm(set_curterm(before));
  if (!places_the_cursor)
    throw NoTerminal("cannot show the screen on the terminal type " + quoted_type +
                     ", which cannot place the cursor (see TERM)");
}

}  // namespace

NcursesConsole::NcursesConsole(std::FILE* out, std::FILE* in, std::string program_name, const char* term_type)
    : out_(out), program_name_(std::move(program_name)) {
  UseUtf8Characters();
  CheckTerminalType(term_type, fileno(out));
  screen_ = newterm(term_type, out, in);
  if (!screen_) throw NoTerminal("cannot start the screen on the terminal (see TERM)");
  set_term(screen_);
  nonl();
  noecho();
  keypad(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  if (has_colors()) {
    start_color();
    colours_ = COLORS >= 16 && COLOR_PAIRS > 16 * 8 ? 16 : 8;
    pairs_ = COLOR_PAIRS;
    use_default_colors();
    // Pair 0 stays the terminal's own colours: ncurses returns to it after
    // every update, and to the default colours that costs the fewest bytes.
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < colours_; ++fg)
        init_pair(static_cast<short>(PairFor(fg, bg)), static_cast<short>(fg), static_cast<short>(bg));
  }
  Resized();
}

NcursesConsole::~NcursesConsole() {
  Close();
  if (screen_) delscreen(screen_);
}

void NcursesConsole::Close() {
  if (closed_) return;
  closed_ = true;
  set_term(screen_);
  curs_set(1);
  endwin();
  std::fflush(out_);
}

std::string NcursesConsole::ExitStrings() const {
  std::string bytes;
  for (const char* name : {"sgr0", "cnorm", "rmcup"})
    if (HasString(name)) bytes += tigetstr(name);
  return bytes;
}

int NcursesConsole::PairFor(int foreground, int background) const {
  const int pair = 1 + background * colours_ + foreground;
  // With 64 pairs (8 colours) the last combination, light grey on light
  // grey, has none: it shows as black on light grey.
  return pair < pairs_ ? pair : 1 + background * colours_;
}

void NcursesConsole::Present(const screen::TextScreen& model) {
  if (closed_) return;
  set_term(screen_);
  // Waiting loops present many times a second: nothing to do when neither
  // a cell nor the cursor changed.
  const PresentedState state{&model, model.Generation(), model.CursorColumn(), model.CursorRow(), model.CursorVisible()};
  if (state == presented_) return;
  presented_ = state;
  last_model_ = model;
  if (too_small_) return;
  DrawRuns(model);
  PlaceCursor(model);
  refresh();
}

void NcursesConsole::DrawRuns(const screen::TextScreen& model) {
  for (const CellRun& run : shown_.Update(model))
    for (int column = run.first; column <= run.last; ++column) {
      if (UnderNotice(column, run.row)) continue;
      DrawCell(column, run.row, model.At(column, run.row));
    }
}

bool NcursesConsole::UnderNotice(int column, int row) const {
  return row == kNoticeRow && column >= kNoticeFirst && column < kNoticeFirst + static_cast<int>(notice_.size());
}

void NcursesConsole::DrawCell(int column, int row, const screen::Cell& cell) {
  wchar_t text[2] = {static_cast<wchar_t>(Cp866ToUnicode(cell.ch)), 0};
  attr_t attributes = A_NORMAL;
  short pair = 0;
  if (colours_ > 0) {
    const TerminalColours c = ColoursFor(cell.attr, colours_);
    pair = static_cast<short>(PairFor(c.foreground, c.background));
    if (c.bold) attributes |= A_BOLD;
  } else {
    if (cell.Background() != screen::Black) attributes |= A_REVERSE;
    if (cell.Foreground() >= 8) attributes |= A_BOLD;
  }
  cchar_t cc;
  setcchar(&cc, text, attributes, pair, nullptr);
  mvadd_wch(row - 1, column - 1, &cc);
}

void NcursesConsole::PlaceCursor(const screen::TextScreen& model) {
  curs_set(model.CursorVisible() ? 1 : 0);
  move(model.CursorRow() - 1, model.CursorColumn() - 1);
}

void NcursesConsole::Bell() {
  if (closed_) return;
  set_term(screen_);
  beep();
}

void NcursesConsole::ShowNotice(std::string_view text) {
  if (closed_) return;
  set_term(screen_);
  notice_ = std::string(text.substr(0, kNoticeLast - kNoticeFirst + 1));
  shown_.Forget(kNoticeRow, kNoticeFirst, kNoticeLast);
  if (too_small_) return;
  DrawNotice();
  DrawRuns(last_model_);
  PlaceCursor(last_model_);
  refresh();
}

void NcursesConsole::DrawNotice() {
  for (std::size_t i = 0; i < notice_.size(); ++i)
    DrawCell(kNoticeFirst + static_cast<int>(i), kNoticeRow,
             screen::Cell{static_cast<std::uint8_t>(notice_[i]), kNoticeAttribute});
}

void NcursesConsole::Resized() {
  if (closed_) return;
  set_term(screen_);
  winsize size{};
  if (ioctl(fileno(out_), TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
  too_small_ = COLS < screen::kColumns || LINES < screen::kRows;
  clearok(curscr, TRUE);
  erase();
  shown_.Forget();
  presented_ = {};
  if (too_small_) {
    ShowTooSmall();
    return;
  }
  DrawRuns(last_model_);
  if (!notice_.empty()) DrawNotice();
  PlaceCursor(last_model_);
  refresh();
}

void NcursesConsole::ShowTooSmall() {
  curs_set(0);
  const std::string message = program_name_ + " needs a terminal of at least 80 x 25: please enlarge it.";
  attrset(A_NORMAL);
  mvaddnstr(0, 0, message.c_str(), static_cast<int>(message.size()));
  refresh();
}

}  // namespace zvk::platform::term
