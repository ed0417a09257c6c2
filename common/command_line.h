#pragma once
// The arguments of a program run from a shell: options before, between or
// after the file names, "--" ending the options, "-" a name (standard
// output) like any other.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zvk {

struct Arguments {
  std::vector<std::string> names;              // the arguments that are no options, in order
  std::set<std::string> flags;                 // the flags given ("--force")
  std::map<std::string, std::string> values;   // each option with a value ("-o" and its file)
  std::string error;                           // what was wrong, for the one-line reason; empty if nothing

  bool Has(std::string_view flag) const { return flags.contains(std::string(flag)); }
};

// Parses args (without the program's name). flags take no value; the
// options in with_value take the next argument, or "--option=value".
Arguments ParseArguments(const std::vector<std::string>& args, const std::set<std::string>& flags,
                         const std::set<std::string>& with_value);

}  // namespace zvk
