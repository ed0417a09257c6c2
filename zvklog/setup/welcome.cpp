#include "zvklog/setup/welcome.h"

#include <string>

#include "screen/helpers.h"
#include "zvklog/screens/setup_layout.h"
#include "zvklog/model/station_files.h"

namespace zvk {
namespace {

using namespace screen;
using namespace setup_layout;

// The address stands inside the greeting's frame (window columns 3 to 30).
static_assert(std::string_view("Logs to: ").size() + kLogsToAddress.size() <=
              static_cast<std::size_t>(kGreetingFrame.x2 - 3));
// Writing the footer window's last column would scroll it.
static_assert(kBannerFooter.size() < static_cast<std::size_t>(kFooterLine.Width()));

// What stands in for the kernel's lock of the folder, where it cannot lock it.
constexpr std::string_view kLockFileNotice = "No kernel lock on this folder: zvklog.lock stands in";
constexpr std::string_view kUnlockedNotice = "No kernel lock on this folder, and no lock file";
static_assert(kLockFileNotice.size() < static_cast<std::size_t>(kLockNotice.Width()));
static_assert(kLockFileNotice.find(kLockFileName) != std::string_view::npos);

void ShowFolderLocking(RunState& st) {
  const FolderLocking locking = st.startup.Locking;
  if (locking == FolderLocking::Kernel) return;
  auto& s = st.screen();
  ClearRegion(s, kLockNotice);
  s.Write(locking == FolderLocking::LockFile ? kLockFileNotice : kUnlockedNotice);
}

}  // namespace

void ShowWelcomeBanner(RunState& st) {
  auto& s = st.screen();
  st.platform().speaker.Tone(st.platform().clock.Now(), 0);
  ClearRegion(s, kBanner);
  ClearRegion(s, kBannerTitle);
  s.Write(" \"ZAVIKON CONTEST CLUB\" CONTEST");
  ClearRegion(s, kGreeting);
  DrawFrame(s, kGreetingFrame.x1, kGreetingFrame.y1, kGreetingFrame.x2, kGreetingFrame.y2,
            kGreetingFrameColour);
  s.SetTextColour(kGreeting.text);
  s.GotoXY(4, 2);
  s.Write("GOOD LUCK IN THE CONTEST!");
  s.GotoXY(3, 3);
  s.Write("Logs to: " + std::string(kLogsToAddress));
  ClearRegion(s, kFooterLine);
  s.Write(kBannerFooter);
  ShowFolderLocking(st);
}

}  // namespace zvk
