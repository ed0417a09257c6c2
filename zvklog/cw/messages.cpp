#include "zvklog/cw/messages.h"

#include <algorithm>
#include <array>

#include "common/text.h"
#include "common/text_file.h"
#include "screen/region.h"
#include "zvklog/cw/query_alert.h"
#include "zvklog/log/log_file.h"
#include "zvklog/setup/setup_layout.h"

namespace zvk {
namespace {

constexpr const char* kMessageFileName = "Texts.lst";
constexpr std::size_t kRuleLength = 54;
constexpr int kFunctionKeys = 10;
// Labels of the short messages' lines, slots 21 to 25.
constexpr std::array<const char*, kMessageCount - kLastLongMessage> kShortMessageLabels{
    "Ins : ", " + : ", " - : ", " \\ : ", " ~ : "};

std::filesystem::path MessageFile(const Station& st) { return FolderFile(st, kMessageFileName); }

void ShowMissingMessagesBox(Station& st) {
  auto& s = st.screen();
  screen::ClearRegion(s, setup_layout::kMissingMessagesBox);
  s.WriteLine("FILE \"Texts.lst\" IS NOT FOUND");
  s.WriteLine("(needed only for  CW sending)");
  s.WriteLine(" OK ?    Any key to continue,");
  s.Write("        \"Alt+X\" to EXIT...");
  SoundQueryAlert(st, /*wait_for_key=*/true);
  // The box goes, the banner it stood on shows again.
  screen::ClearRegion(s, setup_layout::kMissingMessagesArea);
}

bool IsSlot(int slot) { return slot >= 1 && slot <= kMessageCount; }

// The label before a slot's text in the file.
std::string FileLabel(int slot) {
  if (slot <= kFunctionKeys) return std::string("F").append(std::to_string(slot)).append(":  ");
  if (slot <= kLastLongMessage)
    return std::string("SF").append(std::to_string(slot - kFunctionKeys)).append(":  ");
  return kShortMessageLabels[static_cast<std::size_t>(slot - kLastLongMessage - 1)];
}

}  // namespace

std::size_t MessageMax(int slot) {
  return slot <= kLastLongMessage ? kLongMessageMax : kShortMessageMax;
}

const std::string& MessageSlot(const Station& st, int slot) {
  static const std::string kNone;
  return IsSlot(slot) ? st.messages.Slots[static_cast<std::size_t>(slot - 1)] : kNone;
}

std::string& MessageSlotToEdit(Station& st, int slot) {
  return st.messages.Slots.at(static_cast<std::size_t>(slot - 1));
}

MessageTable MessagesFromLines(const std::vector<std::string>& lines) {
  MessageTable table;
  const std::size_t count = std::min(lines.size(), table.Slots.size());
  for (std::size_t i = 0; i < count; ++i) {
    std::string_view line = lines[i];
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view text = line.substr(colon + 1);
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    table.Slots[i] = Cut(text, MessageMax(static_cast<int>(i) + 1));
  }
  return table;
}

void LoadMessages(Station& st) {
  // Only the first lines hold messages: a long file is not read further.
  const auto lines = ReadTextLines(MessageFile(st), kMessageLineMax, kMessageCount);
  st.messages = MessagesFromLines(lines.value_or(std::vector<std::string>{}));
  if (!lines) ShowMissingMessagesBox(st);
}

std::vector<std::string> MessageFileLines(const MessageTable& table) {
  std::vector<std::string> lines;
  for (int slot = 1; slot <= kMessageCount; ++slot)
    lines.push_back(FileLabel(slot) + table.Slots[static_cast<std::size_t>(slot - 1)]);
  const std::string rule(kRuleLength, '_');
  lines.push_back(rule);
  lines.push_back("");
  lines.push_back("$ = Own CallSign,  @ = Other station,  # = Sent Number");
  lines.push_back(rule);
  return lines;
}

void SaveMessages(Station& st) {
  ReplaceFileDurably(MessageFile(st), MessageFileLines(st.messages));
}

}  // namespace zvk
