/*
 * Turns the menu enums into log text and answers how a given menu takes part in the current
 * transition. Both flag enums share one table-driven formatter, while intent types, which are
 * plain numbers, go through a switch. The MenuState queries only read the four fields, so their
 * call order does not matter.
 */
#include "ui/flow/transitions/menu_models.h"

#include <string_view>
#include <utility>

namespace Transitions {

namespace {

// An exact row wins; otherwise the names of the set bits are joined. One bit without a row turns
// the whole value into a number: MenuType 3 is 2 plus the unnamed 1, so it gives "3".
template <class E, size_t N>
std::string FlagsToString(E value, const std::pair<E, std::string_view> (&names)[N]) {
  const auto bits = static_cast<int32_t>(value);
  for (const auto& [flag, name] : names) {
    if (flag == value) return std::string(name);
  }
  int32_t known = 0;
  for (const auto& [flag, name] : names) known |= static_cast<int32_t>(flag);
  // Zero has no unknown bits and would pass the mask test, ending as empty text, so it is checked
  // apart.
  if (bits == 0 || (bits & ~known) != 0) return std::to_string(bits);
  std::string text;
  for (const auto& [flag, name] : names) {  // the tables are in ascending order
    if ((bits & static_cast<int32_t>(flag)) == 0) continue;
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text;
}

// Row order is the order of names in joined text, and a menu without a row prints as a number.
const std::pair<MenuType, std::string_view> kMenuNames[] = {
    {MenuType::LoadingMenu, "LoadingMenu"},
    {MenuType::SplashMenu, "SplashMenu"},
    {MenuType::LevelMenu, "LevelMenu"},
    {MenuType::OptionMenu, "OptionMenu"},
    {MenuType::InGameMenu, "InGameMenu"},
    {MenuType::PauseMenu, "PauseMenu"},
    {MenuType::EndGameMenu, "EndGameMenu"},
    {MenuType::AdvertisementMenu, "AdvertisementMenu"},
    {MenuType::ShopMenu, "ShopMenu"},
    {MenuType::AchievementsMenu, "AchievementsMenu"},
    {MenuType::ThemeMenu, "ThemeMenu"},
    {MenuType::QuizMenu, "QuizMenu"},
    {MenuType::DailyPuzzleMenu, "DailyPuzzleMenu"},
    {MenuType::LeaderboardMenu, "LeaderboardMenu"},
    {MenuType::ProfileMenu, "ProfileMenu"},
    {MenuType::CollectionMenu, "CollectionMenu"},
};

const std::pair<TransitionState, std::string_view> kTransitionNames[] = {
    {TransitionState::Closing, "Closing"},
    {TransitionState::Opening, "Opening"},
    {TransitionState::Done, "Done"},
    {TransitionState::TryingToShowInterstitial, "TryingToShowInterstitial"},
};

// Comparing with bit, not with zero, makes a combination count only in full: held 4 asked for 6
// leaves 4, so false.
bool Has(TransitionState held, TransitionState bit) { return (held & bit) == bit; }

}  // namespace

std::string ToString(MenuType value) { return FlagsToString(value, kMenuNames); }
std::string ToString(TransitionState value) { return FlagsToString(value, kTransitionNames); }

std::string ToString(ChangeMenuIntentType value) {
  switch (value) {
    case ChangeMenuIntentType::OpenAnimationFinished:
      return "OpenAnimationFinished";
    case ChangeMenuIntentType::CloseAnimationFinished:
      return "CloseAnimationFinished";
    case ChangeMenuIntentType::BeginTransition:
      return "BeginTransition";
    case ChangeMenuIntentType::InterstitialFinished:
      return "InterstitialFinished";
    case ChangeMenuIntentType::CloseAndOpenAnimationFinished:
      return "CloseAndOpenAnimationFinished";
    case ChangeMenuIntentType::SetUp:
      return "SetUp";
  }
  return std::to_string(static_cast<int32_t>(value));
}

bool MenuState::IsClosing(MenuType m) const { return m == Previous && Has(TransitionState, TransitionState::Closing); }
bool MenuState::IsOpening(MenuType m) const { return m == Current && Has(TransitionState, TransitionState::Opening); }
bool MenuState::IsOpen(MenuType m) const { return m == Current && Has(TransitionState, TransitionState::Done); }

// Overlap, not equality, so a mask works: between menus 4 and 32 the union is 36, and 544 (512 and
// 32) shares 32 with it.
bool MenuState::IsInterstitial(MenuType m) const {
  return static_cast<int32_t>(m & (Previous | Current)) != 0 &&
         Has(TransitionState, TransitionState::TryingToShowInterstitial);
}

bool MenuState::IsVisible(MenuType m) const {
  if (IsClosing(m)) return true;
  if (m == Current && (Has(TransitionState, TransitionState::Opening) || Has(TransitionState, TransitionState::Done))) {
    return true;
  }
  // The other branches compare for equality, so a mask of several menus can match a single-menu
  // state only here.
  return IsInterstitial(m);
}

bool MenuState::HasState(Transitions::TransitionState s) const { return Has(TransitionState, s); }

// The free functions are qualified because the member ToString hides them.
std::string MenuState::ToString() const {
  return "From " + Transitions::ToString(Previous) + " To " + Transitions::ToString(Current) + ", state " +
         Transitions::ToString(TransitionState) + ", interstitial " + (TryToShowInterstitial ? "True" : "False");
}

// ShowInterstitial is left out, so intents differing only in it print alike.
std::string ChangeMenuIntent::ToString() const {
  return "Intent : " + Transitions::ToString(IntentType) + ", TargetMenu : " + Transitions::ToString(State);
}

}  // namespace Transitions
