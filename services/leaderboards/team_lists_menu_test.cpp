// The teams panel's notice for each error of the team lists and of the season it asks first: out of reach,
// no team, or no group this period; and the team language asked for the teams to join.

#include "services/leaderboards/team_lists_installer.h"
#include "services/leaderboards/team_lists_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace team_lists_menu_test {
namespace {

using namespace Lettora::Scripts::Runtime::Leaderboard::Teams;

// `key` is a std::string so that EXPECT_EQ compares the text; two `const char*` would be compared
// by address.
struct NoticeCase {
  const char* name;
  std::string key;
  const char* expected;
};

// Covers the three branches of TeamNoticeKeyOf: the unavailable numbers, NotInTeam where the enum
// has it, and the fallback to no group. UserNotEligible and InnerException are expected as
// unavailable, so their values must stay among those the function tests for.
TEST(TeamListsNotice, EachErrorLeavesItsNotice) {
  using Group = PrepareToShowCurrentTeamGroupRankedListError;
  using Members = PrepareToShowCurrentTeamMembersListError;
  using Top = PrepareToShowTopLeaderboardRankedListError;
  using Season = ClientBundle::GetCurrentSeasonInfoError;
  // The keys are worked out while the table is built. Top::Error is expected under no group, not
  // unavailable: the function goes by number, not by how grave the name sounds.
  const std::vector<NoticeCase> cases = {
      {"group, not in a team", TeamNoticeKeyOf(Group::NotInTeam), kTeamsNoTeamKey},
      {"group, not played", TeamNoticeKeyOf(Group::TeamHasNotPlayedThisPeriod), kTeamsNoGroupKey},
      {"group, no period", TeamNoticeKeyOf(Group::NoActivePeriod), kTeamsNoGroupKey},
      {"group, not eligible", TeamNoticeKeyOf(Group::UserNotEligible), kTeamsUnavailableKey},
      {"group, unavailable", TeamNoticeKeyOf(Group::ServiceUnavailable), kTeamsUnavailableKey},
      {"members, not in a team", TeamNoticeKeyOf(Members::NotInTeam), kTeamsNoTeamKey},
      {"members, inner exception", TeamNoticeKeyOf(Members::InnerException), kTeamsUnavailableKey},
      {"top, not enabled", TeamNoticeKeyOf(Top::NotEnabled), kTeamsNoGroupKey},
      {"top, error", TeamNoticeKeyOf(Top::Error), kTeamsNoGroupKey},
      {"season, none running", TeamNoticeKeyOf(Season::NoActiveSeason), kTeamsNoGroupKey},
      {"season, unavailable", TeamNoticeKeyOf(Season::ServiceUnavailable), kTeamsUnavailableKey},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, and the case's name tells which row failed.
  for (const NoticeCase& c : cases) EXPECT_EQ(c.key, c.expected) << c.name;
}

TEST(TeamListsNotice, TheGameLanguagesAskForTheirTeamLanguagesAndAnyOtherForEnglish) {
  using Brovik::GameServices::Team::Language;
  EXPECT_EQ(TeamLanguageOf("fr_FR"), Language::French);
  EXPECT_EQ(TeamLanguageOf("de_DE"), Language::German);
  EXPECT_EQ(TeamLanguageOf("it_IT"), Language::Italian);
  // "en_US" has no branch of its own: it reaches English by the same fallback as "pt_BR" below.
  EXPECT_EQ(TeamLanguageOf("en_US"), Language::English);
  EXPECT_EQ(TeamLanguageOf("pt_BR"), Language::English);
}

}  // namespace
}  // namespace team_lists_menu_test
