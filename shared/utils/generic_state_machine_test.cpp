/*
 * Exercises the state machine through a small door model with four states and four events. The two
 * EnumValues specialisations give the machine its rows and its names for messages, and DoorMachine
 * fills in the transitions, with a hook through which a test adds its own. The tests then feed
 * events and compare the returned pair, the states heard by subscribers, the logged errors and the
 * exceptions.
 */
#include "shared/utils/generic_state_machine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace Lettora::Scripts::Runtime::Utils {

enum class DoorState { Closed = 0, Opening = 1, Open = 2, Locked = 3 };
enum class DoorEvent { Push = 0, Arrived = 1, Lock = 2, Unlock = 3 };

// Both specialisations must come before DoorMachine, since the ListedEnum constraint on the
// machine's parameters looks for `entries`. They stand outside the unnamed namespace because a
// specialisation has to be declared in a namespace that encloses its template.
template <>
struct EnumValues<DoorState> {
  static constexpr std::array<std::pair<DoorState, std::string_view>, 4> entries{
      {{DoorState::Closed, "Closed"}, {DoorState::Opening, "Opening"}, {DoorState::Open, "Open"}, {DoorState::Locked, "Locked"}}};
};
template <>
struct EnumValues<DoorEvent> {
  static constexpr std::array<std::pair<DoorEvent, std::string_view>, 4> entries{
      {{DoorEvent::Push, "Push"}, {DoorEvent::Arrived, "Arrived"}, {DoorEvent::Lock, "Lock"}, {DoorEvent::Unlock, "Unlock"}}};
};

namespace {

/// Closed -Push-> Opening -Arrived-> Open (long); Closed -Lock-> Locked; Locked -Unlock-> Closed;
/// Open -Push-> Open (self); plus whatever the test adds.
class DoorMachine final : public GenericStateMachine<DoorState, DoorEvent> {
 public:
  // `extra_` is set in the initialiser list because InitMachine calls InitDictionaryTransition,
  // which already reads it. The virtual call reaches this class's override, as the base part is
  // complete by then.
  explicit DoorMachine(DoorState init, std::function<void(DoorMachine&)> extra = {}) : extra_(std::move(extra)) {
    InitMachine(init);
  }
  using GenericStateMachine::AddInstantTransition;

 protected:
  void InitDictionaryTransition() override {
    // Adds two rows: Closed on Push to Opening, and Opening on Arrived to Open.
    AddLongTransition(DoorState::Closed, DoorEvent::Push, DoorState::Opening, DoorEvent::Arrived, DoorState::Open);
    AddInstantTransition(DoorState::Closed, DoorEvent::Lock, DoorState::Locked);
    AddInstantTransition(DoorState::Locked, DoorEvent::Unlock, DoorState::Closed);
    AddInstantTransition(DoorState::Open, DoorEvent::Push, DoorState::Open);
    // Runs last, so a row the test adds replaces a standard row for the same state and event.
    if (extra_) extra_(*this);
  }

 private:
  std::function<void(DoorMachine&)> extra_;
};

// Comparing names instead of enum values makes a failed expectation print readable states.
std::vector<std::string> Names(const std::vector<DoorState>& states) {
  std::vector<std::string> names;
  for (DoorState s : states) names.push_back(EnumName(s));
  return names;
}

TEST(GenericStateMachine, InstantAndLongTransitions) {
  auto machine = std::make_shared<DoorMachine>(DoorState::Closed);
  std::vector<DoorState> heard;
  auto sub = machine->Subscribe([&](DoorState s) { heard.push_back(s); });
  EXPECT_EQ(Names(heard), std::vector<std::string>{"Closed"}) << "the current state at once";

  // Closed has a row but no entry for Arrived, so the result is Closed with an empty second part
  // and the state stays.
  auto none = machine->HandleTransitionEvent(DoorEvent::Arrived);  // the long one's end, not from Closed
  EXPECT_EQ(none.first, DoorState::Closed);
  EXPECT_FALSE(none.second.HasValue());
  EXPECT_EQ(machine->CurrentState(), DoorState::Closed);

  auto begun = machine->HandleTransitionEvent(DoorEvent::Push);
  EXPECT_EQ(begun.first, DoorState::Closed);
  EXPECT_EQ(begun.second, Common::Optional<DoorState>(DoorState::Opening, true));
  // Lock is defined from Closed only.
  EXPECT_FALSE(machine->HandleTransitionEvent(DoorEvent::Lock).second.HasValue()) << "no lock while opening";
  EXPECT_EQ(machine->HandleTransitionEvent(DoorEvent::Arrived).second.Value(), DoorState::Open);

  auto self = machine->HandleTransitionEvent(DoorEvent::Push);
  EXPECT_EQ(self.first, DoorState::Open);
  // A filled second part means that a transition was found, not that the state changed: here both
  // parts are Open.
  EXPECT_EQ(self.second.Value(), DoorState::Open);
  EXPECT_EQ(Names(heard), (std::vector<std::string>{"Closed", "Opening", "Open"})) << "a self-transition notifies nobody";

  std::vector<DoorState> late;
  auto lateSub = machine->Subscribe([&](DoorState s) { late.push_back(s); });
  EXPECT_EQ(Names(late), std::vector<std::string>{"Open"});
  // FindTransition only looks the event up; the machine does not move.
  EXPECT_EQ(machine->FindTransition(DoorEvent::Push).Value(), DoorState::Open);
  EXPECT_FALSE(machine->FindTransition(DoorEvent::Lock).HasValue());
}

TEST(GenericStateMachine, ARepeatedRowIsLoggedOnceAndTheLastOneWins) {
  // The capture has to exist before the machine, because the repeated row is logged during
  // construction.
  engine::core::ScopedLogCapture log;
  DoorMachine machine(DoorState::Closed, [](DoorMachine& m) {
    // The standard rows already send Closed to Locked on Lock; this one redirects it to Open.
    m.AddInstantTransition(DoorState::Closed, DoorEvent::Lock, DoorState::Open);
  });
  EXPECT_EQ(log->Messages(engine::core::LogLevel::Error),
            std::vector<std::string>{"GenericStateMachine - Closed already possess transition for event Lock"});
  EXPECT_EQ(machine.HandleTransitionEvent(DoorEvent::Lock).second.Value(), DoorState::Open);
}

TEST(GenericStateMachine, StatesOutsideTheEnumerationAreErrors) {
  // Construction succeeds, as InitMachine does not compare the initial state with the list. The
  // error comes with the first event, when no row is found for 9, and EnumName falls back to the
  // number in the message.
  DoorMachine lost(static_cast<DoorState>(9));
  try {
    (void)lost.HandleTransitionEvent(DoorEvent::Push);
    ADD_FAILURE() << "an unknown current state was accepted";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "GenericStateMachine - Unknown state 9 in state machine");
  }
  EXPECT_THROW(DoorMachine(DoorState::Closed,
                           [](DoorMachine& m) {
                             // The start state 7 has no row, so AddInstantTransition throws, and
                             // the exception leaves through DoorMachine's constructor.
                             m.AddInstantTransition(static_cast<DoorState>(7), DoorEvent::Push, DoorState::Open);
                           }),
               Common::KeyNotFoundException);
}

TEST(GenericStateMachine, AnEventFiredInsideANotificationRunsTheInnerEntryFirst) {
  auto machine = std::make_shared<DoorMachine>(DoorState::Closed);
  std::vector<std::string> log;
  auto first = machine->Subscribe([&](DoorState s) {
    log.push_back("first:" + EnumName(s));
    // Fires the second event while the first one's notification is still being delivered.
    if (s == DoorState::Opening) machine->HandleTransitionEvent(DoorEvent::Arrived);
  });
  auto second = machine->Subscribe([&](DoorState s) { log.push_back("second:" + EnumName(s)); });
  // Drops the two "Closed" entries that the subscriptions themselves produced.
  log.clear();
  machine->HandleTransitionEvent(DoorEvent::Push);
  // Push moves to Opening and the first subscriber hears it; its nested Arrived moves to Open,
  // which both hear. The second never hears Opening, as that value is out of date by its turn.
  EXPECT_EQ(log, (std::vector<std::string>{"first:Opening", "first:Open", "second:Open"}));
  EXPECT_EQ(machine->CurrentState(), DoorState::Open);
}

}  // namespace
}  // namespace Lettora::Scripts::Runtime::Utils
