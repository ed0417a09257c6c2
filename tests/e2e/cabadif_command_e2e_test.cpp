// The real cabadif from a shell: into a pipe the same ADIF as into the
// file, and the exit status a script sees.
#include <gtest/gtest.h>

#include "e2e/shell_command.h"
#include "e2e/station_folder.h"
#include "support/temp_folder.h"

namespace zvk::e2e {
namespace {

TEST(CabadifCommandEndToEnd, PipeAndExitStatus) {
  testing::TempFolder folder;
  PrepareFolder(folder, QsoLines(50));
  const std::string cabadif = Quoted(CABADIF_BINARY);
  const std::string log = Quoted((folder / "RA3ABC.LOG").c_str());
  const auto to_file = RunShell("cd " + Quoted(folder.path().c_str()) + " && " + cabadif + " RA3ABC.LOG 2>&1");
  EXPECT_EQ(to_file.exit_code, 0) << to_file.output;
  EXPECT_EQ(to_file.output, "cabadif: 50 QSOs of RA3ABC.LOG written to RA3ABC.adi\n");
  const std::string adif = folder.Read("RA3ABC.adi");
  EXPECT_NE(adif.find("<EOH>"), std::string::npos);

  const auto piped = RunShell(cabadif + " " + log + " - 2>/dev/null | cat");
  EXPECT_EQ(piped.exit_code, 0);
  EXPECT_EQ(piped.output, adif);

  // An ADIF file there: refused without --force, its bytes kept, status 1 and more.
  const auto refused = RunShell(cabadif + " " + log + " 2>&1; echo \"status $?\"");
  EXPECT_NE(refused.output.find("--force replaces it\nstatus "), std::string::npos) << refused.output;
  EXPECT_EQ(refused.output.find("status 0"), std::string::npos) << refused.output;
  EXPECT_EQ(folder.Read("RA3ABC.adi"), adif);

  const auto missing = RunShell(cabadif + " " + Quoted((folder / "NONE.LOG").c_str()) + " - 2>&1 >/dev/null");
  EXPECT_NE(missing.exit_code, 0);
  EXPECT_EQ(missing.output, "cabadif: cannot read NONE.LOG: No such file or directory\n");
}

}  // namespace
}  // namespace zvk::e2e
