/*
 * Turns file bytes into UTF-8 page text in one pass, a byte at a time.
 */
#include "report/html_text.h"

#include "common/code_page.h"

namespace zvk::report {

std::string HtmlText(std::string_view bytes) {
  std::string html;
  html.reserve(bytes.size() + bytes.size() / 8);
  for (char byte : bytes) {
    switch (byte) {
      case '&': html += "&amp;"; break;
      case '<': html += "&lt;"; break;
      case '>': html += "&gt;"; break;
      case '"': html += "&quot;"; break;
      case '\'': html += "&#39;"; break;
      default: {
        // Where char is signed, bytes from 0x80 up are negative; the cast gives them their code
        // page values, 128 to 255.
        const auto b = static_cast<unsigned char>(byte);
        if (b >= 0x20 && b < 0x7F) html += byte;
        else html += EncodeUtf8(Cp866ToUnicode(b));  // control bytes show as their glyphs
      }
    }
  }
  return html;
}

}  // namespace zvk::report
