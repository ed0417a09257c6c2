// The message file reader on arbitrary bytes, in UTF-8 or code page 866:
// every slot stays within its length and holds no leading blank, the
// characters without Morse are named within it, and what the writer makes
// of the slots reads back as the same slots, byte for byte through the
// file's line rule.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/text_file.h"
#include "zvklog/cw/messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zvk;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const MessageTable table = MessagesFromLines(SplitTextLines(bytes, kMessageLineMax));
  for (int slot = 1; slot <= kMessageCount; ++slot) {
    const std::string& text = table.Slots[static_cast<std::size_t>(slot - 1)];
    if (text.size() > MessageMax(slot)) std::abort();
    if (!text.empty() && text.front() == ' ') std::abort();
  }
  for (const auto& unsent : CharactersWithoutMorse(table))
    if (unsent.characters.empty() || unsent.characters.size() > kLongMessageMax) std::abort();
  std::string file;
  for (const std::string& line : MessageFileLines(table)) file += line + "\r\n";
  if (MessagesFromLines(SplitTextLines(file, kMessageLineMax)).Slots != table.Slots) std::abort();
  return 0;
}
