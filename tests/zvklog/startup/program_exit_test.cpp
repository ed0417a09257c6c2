/*
 * Checks that both ways of ending a run early, EndProgram and a failed settings save, unwind out
 * of the code that raised them and reach the harness as a result. Each case loads a valid settings
 * file, triggers its ending and then tries to set a flag that must stay false. The result holds
 * either an exit code or an I/O error with its report and errno, not both.
 */
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "common/exits.h"
#include "support/harness.h"
#include "zvklog/model/config.h"

namespace zvk {
namespace {

using testing::Harness;

// A run ends where EndProgram or a fatal file error is raised: nothing after
// it runs, and the harness (like main) sees the code or the report and errno.
TEST(ProgramExit, EndsTheRunWhereItIsRaised) {
  struct Case {
    const char* what;
    std::function<void(RunState&)> ending;
    bool ended;
    // -1 is what the result holds when the run ended without ProgramExit.
    int exit_code;
    std::string report;  // empty: no IoError
    int error;
  } cases[] = {
      {"EndProgram(0)", [](RunState&) { EndProgram(0); }, true, 0, "", 0},
      {"EndProgram with another code", [](RunState&) { EndProgram(3); }, true, 3, "", 0},
      {"saving the settings after the station folder went away",
       [](RunState& st) {
         std::filesystem::remove_all(st.platform().folder);
         SaveConfig(st);
       },
       false, -1, "cannot create ZVK-TEST.ini: No such file or directory", ENOENT},
      {"saving the settings into a folder that became a file",
       [](RunState& st) {
         auto folder = st.platform().folder;
         std::filesystem::remove_all(folder);
         // The temporary stream closes at the end of this statement, so a plain file already
         // stands at the folder's path when SaveConfig runs.
         std::ofstream(folder) << "a file";
         SaveConfig(st);
       },
       false, -1, "cannot create ZVK-TEST.ini: Not a directory", ENOTDIR},
  };
  for (const auto& c : cases) {
    // A fresh harness for each case, because some endings destroy its folder.
    Harness h;
    h.folder.Write("ZVK-TEST.ini", "Q1OWN\r\n41111\r\n001\r\nT1914025100\r\n");
    bool went_on = false;
    auto result = h.Run([&](RunState& st) {
      LoadConfig(st);
      c.ending(st);
      went_on = true;
    });
    EXPECT_FALSE(went_on) << c.what;
    EXPECT_FALSE(result.script_exhausted) << c.what;
    EXPECT_EQ(result.ended, c.ended) << c.what;
    EXPECT_EQ(result.exit_code, c.exit_code) << c.what;
    if (c.report.empty()) {
      EXPECT_FALSE(result.io_error) << c.what;
    } else {
      // Must be an ASSERT: the lines below dereference the optional.
      ASSERT_TRUE(result.io_error) << c.what;
      EXPECT_EQ(result.io_error->Report(), c.report) << c.what;
      EXPECT_EQ(result.io_error->error, c.error) << c.what;
    }
  }
}

}  // namespace
}  // namespace zvk
