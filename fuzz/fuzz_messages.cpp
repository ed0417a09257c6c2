// The message file reader on arbitrary bytes, read as they are and again
// made UTF-8: every slot stays within its length and holds no leading
// blank, the characters without Morse are named within it, and what the
// writer makes of the slots reads back as the same slots, byte for byte
// through the file's line rule, a UTF-8 file as UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/code_page.h"
#include "common/text_file.h"
#include "zvklog/cw/messages.h"

namespace {

using namespace zvk;

void CheckMessagesOf(std::string_view bytes) {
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
  const MessageTable reread = MessagesFromLines(SplitTextLines(file, kMessageLineMax));
  if (reread.Slots != table.Slots) std::abort();
  // A UTF-8 file stays UTF-8 (code page 866 may become UTF-8 where it would
  // read as UTF-8).
  if (table.FileForm == MessageFileForm::Utf8 && reread.FileForm != MessageFileForm::Utf8) std::abort();
}

// The bytes as a UTF-8 file: each byte from 128 on becomes its character of
// code page 866 or, one in three, a Latin-1 letter the code page lacks.
std::string AsUtf8(std::string_view bytes) {
  std::string utf8;
  for (const char ch : bytes) {
    const auto byte = static_cast<std::uint8_t>(ch);
    if (byte < 0x80) utf8 += ch;
    else utf8 += EncodeUtf8(byte % 3 == 0 ? U'\u00C0' + (byte & 0x3F) : Cp866ToUnicode(byte));
  }
  return utf8;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckMessagesOf(bytes);
  CheckMessagesOf(AsUtf8(bytes));
  return 0;
}
