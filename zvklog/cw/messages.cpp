#include "zvklog/cw/messages.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "common/code_page.h"
#include "common/text.h"
#include "common/text_file.h"
#include "screen/helpers.h"
#include "screen/region.h"
#include "zvklog/cw/morse.h"
#include "zvklog/screens/query_alert.h"
#include "zvklog/model/station_files.h"
#include "zvklog/screens/setup_layout.h"

namespace zvk {
namespace {

constexpr const char* kMessageFileName = "Texts.lst";
constexpr std::size_t kRuleLength = 54;
constexpr int kFunctionKeys = 10;
// Labels of the short messages' lines, slots 21 to 25.
constexpr std::array<const char*, kMessageCount - kLastLongMessage> kShortMessageLabels{
    "Ins : ", " + : ", " - : ", " \\ : ", " ~ : "};

std::filesystem::path MessageFile(const RunState& st) { return FolderFile(st, kMessageFileName); }

void ShowUnreadMessagesBox(RunState& st, NotOpened why) {
  auto& s = st.screen();
  screen::ClearRegion(s, setup_layout::kMissingMessagesBox);
  s.WriteLine(UnreadFileNotice("Texts.lst", why));
  s.WriteLine("(needed only for  CW sending)");
  s.WriteLine(" OK ?    Any key to continue,");
  s.Write("        \"Alt+X\" to EXIT...");
  SoundQueryAlert(st, /*wait_for_key=*/true);
  // The box goes, the banner it stood on shows again.
  screen::ClearRegion(s, setup_layout::kMissingMessagesArea);
}

void ShowUnsentBox(RunState& st, const std::vector<UnsentCharacters>& unsent) {
  // A slot with its characters is one word of the list: rows break between slots.
  std::vector<std::string> list;
  for (const auto& slot : unsent) {
    std::string entry = slot.slot;
    for (const auto& character : slot.characters) entry += " " + character;
    list.push_back(entry + (&slot == &unsent.back() ? "" : ","));
  }
  auto& s = st.screen();
  const auto& box = setup_layout::kUnsentCharactersBox;
  const int width = box.rect.x2 - box.rect.x1 - 3;
  screen::ClearRegion(s, box);
  s.Write("  Texts.lst: NO MORSE, NOT SENT");
  screen::WriteRows(s, WrapWords(list, static_cast<std::size_t>(width)), {3, 2}, width, 3);
  s.GotoXY(1, 5);
  s.WriteLine("  OK ?     Any key to continue,");
  s.Write("           \"Alt+X\" to EXIT...");
  SoundQueryAlert(st, /*wait_for_key=*/true);
  screen::ClearRegion(s, box.In(setup_layout::kBanner.background, setup_layout::kBanner.text));
}

bool IsSlot(int slot) { return slot >= 1 && slot <= kMessageCount; }

// The label before a slot's text in the file.
std::string FileLabel(int slot) {
  if (slot <= kFunctionKeys) return std::string("F").append(std::to_string(slot)).append(":  ");
  if (slot <= kLastLongMessage)
    return std::string("SF").append(std::to_string(slot - kFunctionKeys)).append(":  ");
  return kShortMessageLabels[static_cast<std::size_t>(slot - kLastLongMessage - 1)];
}

// The label as the operator names the slot: "F5", "SF2", "Ins", "+".
std::string SlotLabel(int slot) {
  const std::string label = FileLabel(slot);
  return TrimBlanks(std::string_view(label).substr(0, label.find(':')));
}

}  // namespace

std::size_t MessageMax(int slot) {
  return slot <= kLastLongMessage ? kLongMessageMax : kShortMessageMax;
}

const std::string& MessageSlot(const RunState& st, int slot) {
  static const std::string kNone;
  return IsSlot(slot) ? st.messages.Slots[static_cast<std::size_t>(slot - 1)] : kNone;
}

std::string& MessageSlotToEdit(RunState& st, int slot) {
  return st.messages.Slots.at(static_cast<std::size_t>(slot - 1));
}

namespace {

// Whether every line is UTF-8. A line as long as the reader keeps may have
// been cut inside its last character.
bool AllUtf8(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    for (std::string_view rest = line; !rest.empty();) {
      const Utf8Char c = DecodeUtf8Char(rest);
      if (c.kind == Utf8Char::Kind::Invalid) return false;
      if (c.kind == Utf8Char::Kind::Incomplete) {
        if (line.size() < kMessageLineMax) return false;
        break;
      }
      rest.remove_prefix(c.length);
    }
  }
  return true;
}

bool HasNonAscii(const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    for (const char ch : line)
      if (static_cast<std::uint8_t>(ch) >= 0x80) return true;
  return false;
}

// "U+00C4": a character that the screen cannot show.
std::string UnicodeName(char32_t c) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return name;
}

// What the sender does something with: Morse, the word gap, the macros and
// the speed marks.
bool IsSentInMessage(std::uint8_t ch) {
  return ch == ' ' || ch == '$' || ch == '@' || ch == '#' || ch == '+' || ch == '-' || HasMorse(ch);
}

// The byte of a character of a UTF-8 text: ASCII as itself, the rest where
// code page 866 has it (not its glyphs for the control bytes).
std::optional<std::uint8_t> TextByte(char32_t c) {
  if (c < 0x80) return static_cast<std::uint8_t>(c);
  const auto byte = UnicodeToCp866(c);
  if (byte && *byte >= 0x80) return byte;
  return std::nullopt;
}

// A slot's text after the colon: tabs are blanks, leading blanks go,
// letters are upper-cased, cut to the slot's maximum.
std::string SlotText(std::string text, int slot) {
  std::replace(text.begin(), text.end(), '\t', ' ');
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return Cut(UpCaseText(text), MessageMax(slot));
}

// The text of a line after its first colon, without the leading blanks and
// tabs; nullopt for a line without a colon.
std::optional<std::string_view> TextAfterColon(std::string_view line) {
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view text = line.substr(colon + 1);
  text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
  return text;
}

// Slot n of a line of a UTF-8 file: the characters code page 866 lacks
// stand in it as kLackingCharacter, and the line's text is kept for them.
void ReadUtf8Slot(MessageTable& table, int slot, std::string_view text) {
  std::string bytes;
  std::u32string lacking;
  std::size_t whole = 0;  // the characters that the text holds whole
  while (whole < text.size()) {
    const Utf8Char c = DecodeUtf8Char(text.substr(whole));
    if (c.kind != Utf8Char::Kind::Character) break;
    whole += c.length;
    if (const auto byte = TextByte(c.value)) {
      bytes += static_cast<char>(*byte);
    } else {
      bytes += kLackingCharacter;
      lacking += c.value;
    }
  }
  const auto index = static_cast<std::size_t>(slot - 1);
  table.Slots[index] = SlotText(bytes, slot);
  const std::string& kept = table.Slots[index];
  // Those the cut left in the slot.
  lacking.resize(static_cast<std::size_t>(std::count(kept.begin(), kept.end(), kLackingCharacter)));
  if (!lacking.empty()) table.AsInFile[index] = SlotAsInFile{kept, lacking, std::string(text.substr(0, whole))};
}

// A slot's text as the form writes it.
std::string FileText(const MessageTable& table, int slot) {
  const auto index = static_cast<std::size_t>(slot - 1);
  const std::string& text = table.Slots[index];
  if (table.FileForm == MessageFileForm::CodePage866) return text;
  const auto& as_in_file = table.AsInFile[index];
  if (as_in_file && as_in_file->slot == text) return as_in_file->file_text;
  std::string utf8;
  for (const char ch : text) {
    const auto byte = static_cast<std::uint8_t>(ch);
    if (ch == kLackingCharacter) utf8 += EncodeUtf8(U'\uFFFD');  // the character is gone
    else utf8 += byte < 0x80 ? std::string(1, ch) : EncodeUtf8(Cp866ToUnicode(byte));
  }
  return utf8;
}

}  // namespace

MessageTable MessagesFromLines(const std::vector<std::string>& lines) {
  MessageTable table;
  const std::size_t count = std::min(lines.size(), table.Slots.size());
  const std::vector<std::string> read(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count));
  table.FileForm = AllUtf8(read) ? MessageFileForm::Utf8 : MessageFileForm::CodePage866;
  for (std::size_t i = 0; i < count; ++i) {
    const int slot = static_cast<int>(i) + 1;
    const auto text = TextAfterColon(read[i]);
    if (!text) continue;
    if (table.FileForm == MessageFileForm::Utf8) ReadUtf8Slot(table, slot, *text);
    else table.Slots[i] = SlotText(std::string(*text), slot);
  }
  return table;
}

std::vector<UnsentCharacters> CharactersWithoutMorse(const MessageTable& table) {
  std::vector<UnsentCharacters> unsent;
  for (int slot = 1; slot <= kMessageCount; ++slot) {
    const auto index = static_cast<std::size_t>(slot - 1);
    const auto& as_in_file = table.AsInFile[index];
    std::size_t next_lacking = 0;
    UnsentCharacters found{SlotLabel(slot), {}};
    auto name = [&found](const std::string& character) {
      if (std::find(found.characters.begin(), found.characters.end(), character) == found.characters.end())
        found.characters.push_back(character);
    };
    for (const char ch : table.Slots[index]) {
      const auto byte = static_cast<std::uint8_t>(ch);
      if (ch == kLackingCharacter && as_in_file && next_lacking < as_in_file->lacking.size()) {
        name(UnicodeName(as_in_file->lacking[next_lacking++]));
      } else if (!IsSentInMessage(byte)) {
        name(byte < 0x20 || byte == 0x7F ? UnicodeName(byte) : std::string(1, ch));
      }
    }
    if (!found.characters.empty()) unsent.push_back(std::move(found));
  }
  return unsent;
}

void LoadMessages(RunState& st) {
  TextLineReader reader(MessageFile(st), kMessageLineMax);
  if (!reader.IsOpen()) {
    st.messages = MessageTable{};
    ShowUnreadMessagesBox(st, reader.WhyNotOpen());
    return;
  }
  // Only the first lines hold messages: a long file is not read further.
  st.messages = MessagesFromLines(ReadLines(reader, kMessageCount));
  if (const auto unsent = CharactersWithoutMorse(st.messages); !unsent.empty()) ShowUnsentBox(st, unsent);
}

std::vector<std::string> MessageFileLines(const MessageTable& table) {
  std::vector<std::string> lines;
  for (int slot = 1; slot <= kMessageCount; ++slot) lines.push_back(FileLabel(slot) + FileText(table, slot));
  const std::string rule(kRuleLength, '_');
  lines.push_back(rule);
  lines.push_back("");
  lines.push_back("$ = Own CallSign,  @ = Other station,  # = Sent Number");
  lines.push_back(rule);
  // Code page 866 that would read as UTF-8 is written as UTF-8: it reads back
  // as the same messages.
  if (table.FileForm == MessageFileForm::CodePage866 && AllUtf8(lines) && HasNonAscii(lines)) {
    MessageTable as_utf8 = table;
    as_utf8.FileForm = MessageFileForm::Utf8;
    return MessageFileLines(as_utf8);
  }
  return lines;
}

void SaveMessages(RunState& st) {
  ReplaceFileDurably(MessageFile(st), MessageFileLines(st.messages));
}

}  // namespace zvk
