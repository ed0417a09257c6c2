#pragma once
// The radio through rigctld. A rig thread connects to it, polls its
// frequency and mode about five times a second, tunes it when asked, and
// signals each change on an eventfd that the keyboard's wait watches, so the
// program thread wakes for it without polling and never makes a hamlib call
// itself. A radio on a CAT port is read by a rigctld child of our own
// (RigctldChild), so that no byte from the line reaches hamlib inside this
// process; the child is started again when it dies or spins, and ended with
// the rig thread. A radio that stops answering is reconnected every few
// seconds.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "platform/rig/rig_choice.h"

namespace zvk::platform::rig {

class HamlibRig : public Rig {
 public:
  // value: ZVKLOG_RIG as found in the environment (none: no rig).
  explicit HamlibRig(std::optional<std::string_view> value);
  ~HamlibRig() override;
  HamlibRig(const HamlibRig&) = delete;
  HamlibRig& operator=(const HamlibRig&) = delete;

  // Ends the rig thread, and with it our own rigctld (SIGTERM, SIGKILL
  // after a moment). A hamlib call that does not return within a moment (a
  // connection to a host that never answers) is left to end on its own, so
  // that quitting never waits for it; the kernel ends the child when the
  // program has gone. Safe to call twice.
  void Stop();
  // Readable while a change waits; -1 without a rig.
  int wake_fd() const;

  bool Chosen() const override { return chosen_; }
  std::optional<RigReading> TakeChange() override;
  void Tune(const RigTuning& tuning) override;
  std::string TakeProblem() override;

 private:
  // What the program thread and the rig thread share; the rig thread holds
  // it too, so it may outlive this object.
  struct Shared;
  class Session;
  // Polls through the opened session until the radio stops answering or
  // child_well says no (true), or Stop (false).
  static bool Poll(Shared& shared, Session& session, const std::function<bool()>& child_well);
  static void RunAgainstRigctld(Shared& shared, const RigChoice& choice);
  static void RunOwnRigctld(Shared& shared, const RigChoice& radio, const std::filesystem::path& rigctld);

  bool chosen_ = false;
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace zvk::platform::rig
