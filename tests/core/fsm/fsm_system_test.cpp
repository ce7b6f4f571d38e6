/*
 * Runs a state machine with recording states through enabling, transferring, updating and removal,
 * and compares the order of hook calls with an expected list. Each state points back to its
 * machine and appends to the trace the machine owns, so calls from different states land in one
 * sequence. After writing its line a hook runs an optional callback, and that is how a test starts
 * a transfer from inside a hook. Transfers are also requested through the machine's own check,
 * which Update consults before it updates the current state.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/fsm/BaseStateMachine.h"
#include "core/fsm/FsmSystem.h"
#include "support/log_capture.h"

namespace {

enum class Walk { Idle, Move, Jump, Fall };
TIDY_ENUM_NAMES(Walk, Idle, Move, Jump, Fall)

class WalkFsm;

// A state that records its hooks and can be told to transfer from inside any of them.
class RecordingState : public BaseStateMachine<Walk, WalkFsm*> {
 public:
  // The tag goes into the trace instead of the id, so two states built with the same id can still
  // be told apart.
  RecordingState(Walk id, WalkFsm* fsm, std::string tag) : BaseStateMachine(id, fsm), tag(std::move(tag)) {}
  void OnEnterState() override;
  void OnUpdateState() override;
  void OnExitState() override;

  std::string tag;
  // Each callback runs once: the hook empties the member before calling it, so it must be set
  // again for another run.
  std::function<void()> onEnter, onUpdate, onExit;
};

class WalkFsm : public FsmSystem<Walk> {
 public:
  static std::unique_ptr<WalkFsm> Create() {
    auto fsm = std::make_unique<WalkFsm>();
    // Fall is not registered, so it serves as the unknown id: Enable returns false for it and a
    // transfer to it changes nothing.
    for (Walk id : {Walk::Idle, Walk::Move, Walk::Jump})
      fsm->Add(std::make_shared<RecordingState>(id, fsm.get(), engine::EnumName(id)));
    return fsm;
  }
  // The cast is unchecked and the result is dereferenced, so the id must be registered. Use Lookup
  // where the state may be absent.
  RecordingState& State(Walk id) { return *static_cast<RecordingState*>(GetState(id)); }
  IState<Walk>* Lookup(Walk id) { return GetState(id); }

  // The request is not cleared once it is served. It is repeated on each Update, and does nothing
  // once the wanted state has become the current one.
  bool CheckTransferState(Walk& id) override {
    if (!wanted) return false;
    id = *wanted;
    return true;
  }
  std::optional<Walk> wanted;
  std::vector<std::string> trace;
};

void RecordingState::OnEnterState() {
  fsm->trace.push_back("enter " + tag);
  // The callback is moved out before it runs because a nested transfer can reach the same hook
  // again. In the "from exit" case Idle's exit hook runs twice; with the callback still in place,
  // the second run would start a third, and so on.
  if (auto f = std::exchange(onEnter, nullptr)) f();
}
void RecordingState::OnUpdateState() {
  fsm->trace.push_back("update " + tag);
  if (auto f = std::exchange(onUpdate, nullptr)) f();
}
void RecordingState::OnExitState() {
  fsm->trace.push_back("exit " + tag);
  if (auto f = std::exchange(onExit, nullptr)) f();
}

using Trace = std::vector<std::string>;

TEST(FsmSystemTest, EnableEntersWithoutExitingAndTransferExitsThenEnters) {
  auto fsm = WalkFsm::Create();
  EXPECT_EQ(fsm->Id(), Walk::Idle);  // the default until a state is enabled
  EXPECT_FALSE(fsm->Enable(Walk::Fall));
  EXPECT_TRUE(fsm->Enable(Walk::Idle));
  // Enabling Move while Idle is current writes no "exit Idle"; only TransferState runs the exit
  // hook of the state it leaves.
  EXPECT_TRUE(fsm->Enable(Walk::Move));
  fsm->TransferState(Walk::Move);  // the current id: nothing
  fsm->TransferState(Walk::Fall);  // unknown: nothing
  fsm->TransferState(Walk::Jump);
  EXPECT_EQ(fsm->Id(), Walk::Jump);
  EXPECT_EQ(fsm->trace, (Trace{"enter Idle", "enter Move", "exit Move", "enter Jump"}));
}

TEST(FsmSystemTest, UpdateTransfersFirstThenUpdatesTheCurrentState) {
  auto fsm = WalkFsm::Create();
  fsm->Enable(Walk::Idle);
  fsm->Update();
  fsm->wanted = Walk::Idle;  // asks for the current id: neither exit nor enter
  fsm->Update();
  fsm->wanted = Walk::Move;
  fsm->Update();
  EXPECT_EQ(fsm->trace, (Trace{"enter Idle", "update Idle", "update Idle", "exit Idle", "enter Move", "update Move"}));
}

TEST(FsmSystemTest, TransfersInsideHooksNest) {
  struct Case {
    const char* what;
    std::function<void(WalkFsm&)> arm;
    Walk finalId;
    Trace trace;
  };
  std::vector<Case> cases = {
      {"from enter", [](WalkFsm& f) { f.State(Walk::Move).onEnter = [&f] { f.TransferState(Walk::Jump); }; },
       Walk::Jump, {"exit Idle", "enter Move", "exit Move", "enter Jump"}},
      {"from exit", [](WalkFsm& f) { f.State(Walk::Idle).onExit = [&f] { f.TransferState(Walk::Jump); }; },
       // The inner call runs while Idle is still current, then the outer switch to Move completes.
       Walk::Move, {"exit Idle", "exit Idle", "enter Jump", "enter Move"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto fsm = WalkFsm::Create();
    fsm->Enable(Walk::Idle);
    // Drops the "enter Idle" line, so that the expected lists start at the transfer.
    fsm->trace.clear();
    c.arm(*fsm);
    fsm->TransferState(Walk::Move);
    EXPECT_EQ(fsm->Id(), c.finalId);
    EXPECT_EQ(fsm->trace, c.trace);
  }

  auto fsm = WalkFsm::Create();
  fsm->Enable(Walk::Idle);
  fsm->trace.clear();
  fsm->State(Walk::Idle).onUpdate = [&] { fsm->TransferState(Walk::Move); };
  // The transfer happens inside Idle's update, after this frame's check, so Move is entered now
  // but gets its first update only from the next call.
  fsm->Update();
  fsm->Update();
  EXPECT_EQ(fsm->trace, (Trace{"update Idle", "exit Idle", "enter Move", "update Move"}));
}

TEST(FsmSystemTest, RegistryKeepsTheFirstStateAndSurvivesRemovingTheCurrentOne) {
  auto fsm = WalkFsm::Create();
  auto* first = fsm->Lookup(Walk::Idle);
  // The id is already taken, so the newcomer is dropped and the first pointer stays registered. A
  // null state is ignored as well.
  fsm->Add(std::make_shared<RecordingState>(Walk::Idle, fsm.get(), "other Idle"));
  fsm->Add(nullptr);
  EXPECT_EQ(fsm->Lookup(Walk::Idle), first);

  fsm->Enable(Walk::Idle);
  // Removal affects lookup and Enable, not the current state, which still receives its update
  // without an exit hook being run.
  fsm->Remove(Walk::Idle);
  fsm->Update();  // still current, still alive
  EXPECT_EQ(fsm->Id(), Walk::Idle);
  EXPECT_FALSE(fsm->Enable(Walk::Idle));

  // Capturing starts here, so the error checked below comes from this Lookup and not from the
  // failed Enable above.
  LogCapture logs;
  EXPECT_EQ(fsm->Lookup(Walk::Idle), nullptr);
  EXPECT_TRUE(logs.Contains(engine::log::Level::Error, "[FsmSystem]:not find Idle in _stateDic"));
  EXPECT_EQ(fsm->trace, (Trace{"enter Idle", "update Idle"}));
}

TEST(FsmSystemTest, UpdateWithoutAnEnabledStateIsReported) {
  LogCapture logs;
  auto fsm = WalkFsm::Create();
  fsm->Update();
  EXPECT_EQ(logs.Count(engine::log::Level::Error), 1);
  EXPECT_TRUE(fsm->trace.empty());
}

}  // namespace
