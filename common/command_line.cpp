/*
 * Sorts shell arguments into names, flags and valued options in one pass, which goes on after a
 * mistake but keeps the first error.
 */
#include "common/command_line.h"

namespace zvk {

Arguments ParseArguments(const std::vector<std::string>& args, const std::set<std::string>& flags,
                         const std::set<std::string>& with_value) {
  Arguments parsed;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_ended || arg == "-" || !arg.starts_with('-')) {
      parsed.names.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    if (flags.contains(arg)) {
      parsed.flags.insert(arg);
      continue;
    }
    const auto equals = arg.find('=');
    // Without a '=' equals is npos and the whole argument is kept; "-o=a=b" gives -o here and a=b
    // as its value.
    const std::string option = arg.substr(0, equals);
    if (!with_value.contains(option)) {
      if (parsed.error.empty()) parsed.error = "unknown option " + arg;
      continue;
    }
    if (equals != std::string::npos) {
      parsed.values[option] = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // Takes the next argument whatever it looks like, even "--", and steps past it.
      parsed.values[option] = args[++i];
    } else if (parsed.error.empty()) {
      parsed.error = option + " needs a value";
    }
  }
  return parsed;
}

}  // namespace zvk
