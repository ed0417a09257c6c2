#pragma once
// A parameterised case's name for gtest, from the case's own description.
#include <cctype>
#include <string>

namespace zvk::testing {

// Letters and digits kept, everything else an underscore.
inline std::string CaseName(std::string name) {
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// The name generator for cases with a `name` member.
struct ByCaseName {
  template <typename Info>
  std::string operator()(const Info& info) const {
    return CaseName(info.param.name);
  }
};

}  // namespace zvk::testing
