// The sling's pouch states played through the real sling: each case is a
// press, hold and release pattern, and where it must leave the sling, the
// balls and the ball itself.
#include <sstream>
#include <string>

#include "engine/physics/rigidbody.h"
#include "play_fixture.h"

namespace {

struct StateCase {
  const char* what;
  // "press", "release" or a number of frames to run, in order.
  const char* steps;
  SlingState state;
  int ballsLeft;
  bool parked;  // the ball waits out of play (not flying)
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.what; }

// One piece far out of reach: no shot ends the level, so the sling keeps
// taking input.
constexpr const char* kOutOfReach =
    R"([{"type": "piece", "kind": "bottle", "position": [40, 0, 9]}])";

class SlingStates : public PlayFixture, public testing::WithParamInterface<StateCase> {};

TEST_P(SlingStates, LeaveTheSlingWhereThePatternEnds) {
  const StateCase& c = GetParam();
  Open(kOutOfReach);
  SlingController* sling = app::FindSling();
  ASSERT_NE(sling, nullptr);
  std::istringstream steps(c.steps);
  for (std::string step; steps >> step;) {
    if (step == "press")
      Runner().Press({640, 360});
    else if (step == "release")
      Runner().Release();
    else
      Frames(std::stoi(step));
  }
  EXPECT_EQ(static_cast<int>(sling->anstatus), static_cast<int>(c.state));
  EXPECT_EQ(SlingController::ballcount, c.ballsLeft);
  engine::Object* ball = Find(SlingController::kBallName);
  const bool parked =
      engine::Length(ball->GetTransform().Position() - SlingController::kBallParking) < 1e-3f;
  EXPECT_EQ(parked, c.parked);
  EXPECT_EQ(ball->GetComponent<engine::RigidBody>()->IsKinematic(), c.parked);
}

// The draw takes 20 frames at 60 per second, the return 30.
INSTANTIATE_TEST_SUITE_P(
    PressHoldRelease, SlingStates,
    testing::Values(
        StateCase{"a press starts a draw", "press 1", SlingState::Drawing, 4, true},
        StateCase{"a held press ends drawn", "press 25", SlingState::Drawn, 4, true},
        StateCase{"a release when drawn launches", "press 25 release 1", SlingState::Idle, 3,
                  false},
        StateCase{"a release while drawing returns without a shot", "press 10 release 1",
                  SlingState::Returning, 4, true},
        StateCase{"the return ends at rest", "press 10 release 40", SlingState::Idle, 4, true},
        StateCase{"a press during the return draws again at once", "press 10 release 10 press 1",
                  SlingState::Drawing, 4, true},
        StateCase{"a press takes the flying ball out of play", "press 25 release 5 press 1",
                  SlingState::Drawing, 3, true},
        StateCase{"a tap after a launch uses no second ball",
                  "press 25 release 5 press 5 release 1", SlingState::Returning, 3, true}));

}  // namespace
