#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zvk {

// The in-memory log: one fixed-column text record per QSO, oldest first.
struct QsoLog {
  std::vector<std::string> Records;  // record n is Records[n - 1]
  std::string UndeleteBuffer;
  std::size_t Count() const { return Records.size(); }
};

}  // namespace zvk
