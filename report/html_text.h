#pragma once
// Text for an HTML page from the programs' files: bytes of code page 866
// as UTF-8, with the characters that HTML gives a meaning escaped, so that
// no call, note or header value can become markup.
#include <string>
#include <string_view>

namespace zvk::report {

// For element content and for attribute values in double quotes.
std::string HtmlText(std::string_view bytes);

}  // namespace zvk::report
