#pragma once
// The radio through hamlib. A rig thread opens it, polls its frequency and
// mode about five times a second, tunes it when asked, and signals each
// change on an eventfd that the keyboard's wait watches, so the program
// thread wakes for it without polling and never makes a hamlib call itself.
// A radio that stops answering is reopened every few seconds.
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

  // Ends the rig thread. A hamlib call that does not return within a moment
  // (a connection to a host that never answers) is left to end on its own,
  // so that quitting never waits for it. Safe to call twice.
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
  static void Run(const std::shared_ptr<Shared>& shared, const RigChoice& choice);

  bool chosen_ = false;
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace zvk::platform::rig
