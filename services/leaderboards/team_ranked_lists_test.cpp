// The team lists against a scripted game service: rows in the order of the
// answer with rank = position + 1, the pinned team or player, the names and
// rewards, and every error as the lists report it, the lists kept unchanged.

#include "services/leaderboards/team_ranked_lists.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace team_ranked_lists_test {
namespace {

using namespace Lettora::Scripts::Runtime::Leaderboard::Teams;
// Named here, not through the directive above: compiled with other tests, the global User namespace is seen too.
namespace Team = Brovik::GameServices::Team;
namespace TeamBoard = Brovik::GameServices::TeamLeaderboard;
namespace User = Brovik::GameServices::User;
namespace CB = ClientBundle;
using engine::tasks::CancellationToken;
using engine::tasks::Task;

// One row type serves every list under test, so rows from different factories can be compared by
// value. The expected rows are brace-initialised by position, so the order of the fields matters.
// Equality is exact on every field, doubles included, which works because the scores are passed
// through and not computed.
struct Row {
  int32_t rank = 0;
  std::string id;
  double score = 0;
  int64_t lastPlayed = 0;
  std::string name;
  // An empty string and no value differ here: a profile with a blank picture gives "", while an id
  // without a profile gives nullopt.
  std::optional<std::string> extra;  ///< logo, picture id or owner
  std::optional<std::string> reward;
  bool operator==(const Row&) const = default;
};

template <class T>
class Rows final : public ITeamListRows<T> {
 public:
  // Copies the rows, so the assertions made after the call don't depend on how long the caller's
  // vector lives. The pointer is dereferenced unchecked and must not be null.
  void RepopulateList(const std::vector<T>* rows, std::optional<int> stickyIndex) override {
    shown = *rows;
    sticky = stickyIndex;
    ++replaced;
  }
  std::vector<T> shown;
  std::optional<int> sticky;
  // Counts replacements, which tells a list left alone from one replaced by the same rows or by
  // none.
  int replaced = 0;
};

/// One game with its teams, profiles and answers; a failure to give is set per call.
class ScriptedTeams final : public ITeamListsServer {
 public:
  std::string me = "me";
  // While set, CurrentTeamId answers with this error and myTeam is not used.
  std::optional<CB::GetCurrentTeamInfoError> teamIdError;
  std::string myTeam = "t-mine";
  TeamBoard::GetCurrentTeamGroupResponse group;
  TeamBoard::GetLastPeriodTeamResultResponse last;
  TeamBoard::GetTopLeaderboardResponse top;
  std::vector<Team::TeamMinimalInfo> records;
  std::vector<User::UserInfo> profiles;
  std::vector<Brovik::GameServices::Leaderboard::RewardItem> rewardItems;
  std::vector<Team::TeamMember> members;
  std::optional<CB::GetCurrentTeamMembersError> membersError;
  std::vector<Team::TeamBasicInfo> teams;
  std::optional<CB::GetAvailableTeamsError> suggestionsError;
  // Makes UsersInfo throw, whereas the optional errors above come back as error results.
  bool profilesUnavailable = false;
  // Starts as "unasked" because nullopt is itself a valid request, the one made without a team. A
  // test that finds nullopt here therefore knows that TopLeaderboard was called.
  std::optional<std::string> askedTopFor = std::string("unasked");

  std::string GameId() const override { return "velmora"; }
  std::string UserId() const override { return me; }
  // Every error given here carries an inner exception, whatever its code, so that a test can see
  // for which codes the controller hands it on and for which it drops it.
  Task<CB::BundleResult<std::string, CB::GetCurrentTeamInfoError>> CurrentTeamId(CancellationToken) override {
    using R = CB::BundleResult<std::string, CB::GetCurrentTeamInfoError>;
    if (teamIdError)
      co_return R::Err(CB::ClientBundleError<CB::GetCurrentTeamInfoError>::Create(
          *teamIdError, std::make_exception_ptr(std::runtime_error("facade inner"))));
    co_return R::Ok(myTeam);
  }
  Task<CB::BundleResult<std::vector<Team::TeamMember>, CB::GetCurrentTeamMembersError>> CurrentTeamMembers(
      CancellationToken) override {
    using R = CB::BundleResult<std::vector<Team::TeamMember>, CB::GetCurrentTeamMembersError>;
    if (membersError)
      co_return R::Err(CB::ClientBundleError<CB::GetCurrentTeamMembersError>::Create(
          *membersError, std::make_exception_ptr(std::runtime_error("facade inner"))));
    co_return R::Ok(members);
  }
  Task<CB::BundleResult<std::vector<Team::TeamBasicInfo>, CB::GetAvailableTeamsError>> SuggestedTeams(
      int64_t, Team::Language, CancellationToken) override {
    using R = CB::BundleResult<std::vector<Team::TeamBasicInfo>, CB::GetAvailableTeamsError>;
    if (suggestionsError)
      co_return R::Err(CB::ClientBundleError<CB::GetAvailableTeamsError>::Create(
          *suggestionsError, std::make_exception_ptr(std::runtime_error("facade inner"))));
    co_return R::Ok(teams);
  }
  // A plain case-sensitive substring match over the same teams that the suggestions use. No match
  // is Ok with an empty vector, not an error.
  Task<CB::BundleResult<std::vector<Team::TeamBasicInfo>, GenericError>> SearchTeamsByName(std::string name,
                                                                                            CancellationToken) override {
    std::vector<Team::TeamBasicInfo> found;
    for (const auto& team : teams)
      if (team.Name.find(name) != std::string::npos) found.push_back(team);
    co_return CB::BundleResult<std::vector<Team::TeamBasicInfo>, GenericError>::Ok(found);
  }
  Task<TeamBoard::GetCurrentTeamGroupResponse> CurrentGroup(std::string, int32_t, std::string, CancellationToken) override {
    co_return group;
  }
  Task<TeamBoard::GetLastPeriodTeamResultResponse> LastPeriodResult(std::string, int32_t, std::string,
                                                                    CancellationToken) override {
    co_return last;
  }
  Task<TeamBoard::GetTopLeaderboardResponse> TopLeaderboard(std::string, std::optional<std::string> teamId,
                                                             CancellationToken) override {
    askedTopFor = teamId;
    co_return top;
  }
  // Returns records in their own order and leaves out unknown ids, so the answer can be shorter
  // than the request. The controller has to match by id: "t-none" is asked for in the group but
  // has no record.
  Task<Team::GetTeamsMinimalInfoResponse> TeamsMinimalInfo(std::string, std::vector<std::string> ids,
                                                           CancellationToken) override {
    Team::GetTeamsMinimalInfoResponse answer;
    for (const auto& record : records)
      if (std::find(ids.begin(), ids.end(), record.id) != ids.end()) answer.Teams.push_back(record);
    co_return answer;
  }
  // The asked ids are ignored and all scripted profiles come back. An id without a profile, such
  // as "ghost" or "lost", is simply absent from the answer.
  Task<User::GetUsersInfoResponse> UsersInfo(std::string, std::vector<std::string>, CancellationToken) override {
    if (profilesUnavailable) throw Brovik::Common::Net::Http::Exceptions::ServiceUnavailableException();
    co_return User::GetUsersInfoResponse::Create(profiles);
  }
  // Gives the same rewards for any arguments, so a test decides what is found through rewardItems
  // alone.
  Task<Brovik::GameServices::Leaderboard::GetRewardConfigurationResponse> RewardConfiguration(std::string, int32_t,
                                                                                              CancellationToken) override {
    Brovik::GameServices::Leaderboard::GetRewardConfigurationResponse answer;
    answer.RewardItems = rewardItems;
    co_return answer;
  }
};

// The replacement name is built from the id, so a hidden name is easy to tell from both the real
// name and the bare id: "rude" becomes "hidden rude", not "Rude" or "rude".
TeamListNames Names() {
  TeamListNames names;
  names.getUserDisplayNameIfBadBehaviour = [](User::UserInfo user, CancellationToken) -> Task<std::string> {
    co_return "hidden " + user.uid;
  };
  return names;
}

// The picture defaults to an empty string, not to a missing value, which is why rows of people
// with a profile expect "" where no picture was given.
User::UserInfo Profile(std::string id, std::string name, std::string picture = "", bool flagged = false) {
  User::UserInfo user;
  user.uid = std::move(id);
  user.n = std::move(name);
  user.p = std::move(picture);
  user.bb = flagged;
  return user;
}

// The check is non-fatal: if the result was Ok, the test is marked failed and the
// default-constructed error is returned, so the comparisons that follow still run.
template <class E>
CB::ClientBundleError<E> ErrOf(const CB::BundleVoidResult<E>& result) {
  CB::ClientBundleError<E> error;
  EXPECT_TRUE(result.TryGetErr(error));
  return error;
}

// Nothing in these tests runs a loop or a clock, so a task must be finished by the time it is
// returned. That holds while each scripted method completes without suspending.
template <class T>
T Await(Task<T> task) {
  EXPECT_TRUE(task.IsCompleted()) << "the scripted service answers at once";
  return std::move(task).Result();
}

// Starts from a group that loads without errors; a test changes the server's fields before calling
// Current or Last. The controller is declared last and so destroyed first, before the server and
// lists it was given.
struct GroupBed {
  GroupBed() {
    using C = TeamLeaderboardRankedListController<Row, Row>;
    // The dependencies are given by position. The factories copy their arguments into a Row
    // unchanged, so the assertions see exactly what the controller passed.
    controller = std::make_unique<C>(C::Dependencies{
        teamRows, memberRows, server,
        [](int32_t rank, std::string id, double score, int64_t lastPlayed, std::string name, std::optional<std::string> logo,
           std::optional<std::string> reward) { return Row{rank, id, score, lastPlayed, name, logo, reward}; },
        [](int32_t rank, std::string id, double score, int64_t lastPlayed, std::string name,
           std::optional<std::string> picture, std::optional<std::string> reward, TeamBoard::MemberScoreStatus) {
          // The member's score status is dropped here, so no assertion in this file covers it.
          return Row{rank, id, score, lastPlayed, name, picture, reward};
        },
        Names()});
    server->group.Status = TeamBoard::GetTeamGroupScoreStatus::Ok;
    // The ids cover the naming cases: "t-none" has no record, "t-blank" has a record with an empty
    // name, and "t-mine" is the player's team, placed neither first nor last so that a wrong index
    // would show.
    server->group.TeamScores = {{"t-top", 90, 11}, {"t-none", 70, 12}, {"t-mine", 50, 13}, {"t-blank", 10, 14}};
    server->group.MemberScores = {{"ana", 30, 21, TeamBoard::MemberScoreStatus::Allowed},
                                  {"me", 20, 22, TeamBoard::MemberScoreStatus::Allowed},
                                  {"ghost", 10, 23, TeamBoard::MemberScoreStatus::NotAllowed},
                                  {"rude", 5, 24, TeamBoard::MemberScoreStatus::NotAllowed}};
    server->records = {{"t-top", "Owls", "owl"}, {"t-mine", "Foxes", "fox"}, {"t-blank", "", "dot"}};
    // "ghost" is left out on purpose of the row checks for a missing profile. Both "me" and "rude"
    // are flagged, which shows that the player is treated differently from other flagged members.
    server->profiles = {Profile("ana", "Ana", "p-ana"), Profile("me", "Me", "p-me", true), Profile("rude", "Rude", "p-r", true)};
    server->last.Status = TeamBoard::PeriodTeamResultStatus::Ok;
    // The second values, 7 and 3, run against the order of the rows, so ranking or sorting by them
    // would give a different list from ranking by position.
    server->last.TeamScores = {{"t-mine", 7, 80, "r1a"}, {"t-top", 3, 60, "r2a"}};
    // The "x" appears in no expected row: members of the last period are shown without a reward.
    server->last.MemberScores = {{"me", 9, 40, "x", TeamBoard::MemberScoreStatus::Allowed}};
  }
  CB::BundleVoidResult<PrepareToShowCurrentTeamGroupRankedListError> Current(std::optional<int32_t> rewards = std::nullopt) {
    return Await(controller->SafePrepareToShowCurrentTeamGroupRankedList(3, rewards, {}));
  }
  CB::BundleVoidResult<PrepareToShowLastPeriodTeamResultRankedListError> Last() {
    return Await(controller->SafePrepareToShowLastPeriodTeamResultRankedList(3, {}));
  }
  std::shared_ptr<ScriptedTeams> server = std::make_shared<ScriptedTeams>();
  std::shared_ptr<Rows<Row>> teamRows = std::make_shared<Rows<Row>>();
  std::shared_ptr<Rows<Row>> memberRows = std::make_shared<Rows<Row>>();
  std::unique_ptr<TeamLeaderboardRankedListController<Row, Row>> controller;
};

// Covers the full successful path of the current group: two lists filled from one answer, each
// with its own pinned index.
TEST(TeamGroupRankedListTest, TheGroupFillsTeamsThenMembersInTheAnswersOrderWithThePlayersTeamAndRowPinned) {
  GroupBed b;
  // Rewards exist for ranks 1 and 2 only, so the rows at ranks 3 and 4 must have none. They are
  // matched by rank and reach the teams, not the members.
  b.server->rewardItems = {{1, "r1a"}, {2, "r2a"}};
  ASSERT_TRUE(b.Current(12).IsOk());
  const std::vector<Row> teams = {{1, "t-top", 90, 11, "Owls", "owl", "r1a"},
                                  {2, "t-none", 70, 12, "t-none", std::nullopt, "r2a"},  // no short record: its id, no logo
                                  {3, "t-mine", 50, 13, "Foxes", "fox", std::nullopt},
                                  {4, "t-blank", 10, 14, "", "dot", std::nullopt}};  // an empty name stays empty
  EXPECT_EQ(b.teamRows->shown, teams);
  // The pinned index counts from zero while ranks count from one: "t-mine" has rank 3 and index 2.
  EXPECT_EQ(b.teamRows->sticky, 2);
  const std::vector<Row> members = {{1, "ana", 30, 21, "Ana", "p-ana", std::nullopt},
                                    {2, "me", 20, 22, "Me", "p-me", std::nullopt},  // the player's own name, though flagged
                                    {3, "ghost", 10, 23, "ghost", std::nullopt, std::nullopt},
                                    {4, "rude", 5, 24, "hidden rude", "p-r", std::nullopt}};
  EXPECT_EQ(b.memberRows->shown, members);
  EXPECT_EQ(b.memberRows->sticky, 1);
}

TEST(TeamGroupRankedListTest, TheLastPeriodRanksByPositionWithItsOwnRewardsAndNoLastPlayedTime) {
  GroupBed b;
  // With another player id, "me" becomes an ordinary flagged member: its name is now hidden, where
  // the test above shows it as "Me", and no member row is pinned. The team id is still "t-mine",
  // so the team list keeps its pin.
  b.server->me = "nobody";
  ASSERT_TRUE(b.Last().IsOk());
  ASSERT_EQ(b.teamRows->shown.size(), 2u);
  // The -1 is what the factory receives as the last-played time, since the rows of this answer are
  // expected to carry none.
  EXPECT_EQ(b.teamRows->shown[0], (Row{1, "t-mine", 80, -1, "Foxes", "fox", "r1a"})) << "rank 1 though its rk is 7";
  EXPECT_EQ(b.teamRows->shown[1], (Row{2, "t-top", 60, -1, "Owls", "owl", "r2a"}));
  EXPECT_EQ(b.teamRows->sticky, 0);
  EXPECT_EQ(b.memberRows->shown, (std::vector<Row>{{1, "me", 40, -1, "hidden me", "p-me", std::nullopt}}));
  EXPECT_EQ(b.memberRows->sticky, std::nullopt) << "the player is not among the members";
}

// Each case breaks one step of the load, in the order of the steps: team id, group status,
// rewards, then profiles. The two replacement counts show how far the load got.
TEST(TeamGroupRankedListTest, EveryFailureIsReportedAndLeavesTheListsAsTheyWere) {
  using E = PrepareToShowCurrentTeamGroupRankedListError;
  using S = TeamBoard::GetTeamGroupScoreStatus;
  using F = CB::GetCurrentTeamInfoError;
  struct Case {
    const char* name;
    std::optional<F> teamId;
    // Kept as a plain integer so that a value outside the enum, such as 42, can be put into the
    // answer.
    int32_t status;
    bool duplicateReward, profilesDown;
    E error;
    bool withInner;
    // One only where the failure comes after the teams have been shown. There the team list stays
    // replaced while the member list is untouched.
    int teamListsReplaced;
  };
  // In the first three rows the scripted error has an inner exception, yet none is expected in the
  // result: it is handed on only for InnerException. Errors that begin as an exception inside the
  // controller, as in the last three rows, do carry it.
  const Case cases[] = {
      {"not in a team", F::NotInTeam, 1, false, false, E::NotInTeam, false, 0},
      {"not eligible", F::UserNotEligible, 1, false, false, E::UserNotEligible, false, 0},
      {"service unavailable", F::ServiceUnavailable, 1, false, false, E::ServiceUnavailable, false, 0},
      {"the facade's inner exception", F::InnerException, 1, false, false, E::InnerException, true, 0},
      {"group not found", std::nullopt, static_cast<int32_t>(S::GroupNotFound), false, false, E::GroupNotFound, false, 0},
      {"the team has not played", std::nullopt, static_cast<int32_t>(S::UserHasNotPlayedThisPeriod), false, false,
       E::TeamHasNotPlayedThisPeriod, false, 0},
      {"no active period", std::nullopt, static_cast<int32_t>(S::NoActivePeriod), false, false, E::NoActivePeriod, false, 0},
      {"a status nobody knows", std::nullopt, 42, false, false, E::InnerException, true, 0},
      {"two rewards of one rank", std::nullopt, 1, true, false, E::InnerException, true, 0},
      {"the profiles' service down after the teams", std::nullopt, 1, false, true, E::ServiceUnavailable, true, 1},
  };
  for (const Case& c : cases) {
    GroupBed b;
    b.server->teamIdError = c.teamId;
    b.server->group.Status = static_cast<S>(c.status);
    // Two items share rank 1, so the reward for that rank is ambiguous. The whole load then fails
    // before any list is replaced, instead of one of the two being picked.
    if (c.duplicateReward) b.server->rewardItems = {{1, "a"}, {1, "b"}};
    b.server->profilesUnavailable = c.profilesDown;
    // Only the duplicate case passes a rewards argument; the others run without one, so rewards
    // play no part in their failures.
    const auto result = b.Current(c.duplicateReward ? std::optional<int32_t>(5) : std::nullopt);
    ASSERT_TRUE(result.IsErr()) << c.name;
    EXPECT_EQ(ErrOf(result).Error, c.error) << c.name;
    EXPECT_EQ(static_cast<bool>(ErrOf(result).InnerException), c.withInner) << c.name;
    EXPECT_EQ(b.teamRows->replaced, c.teamListsReplaced) << c.name;
    // Zero even when the team list was replaced, because the profiles are needed before the member
    // rows can be handed over.
    EXPECT_EQ(b.memberRows->replaced, 0) << c.name;
  }
  // The number of the unknown status must survive in the exception's text, since the error code
  // alone says only InnerException.
  GroupBed unknown;
  unknown.server->group.Status = static_cast<S>(42);
  EXPECT_NE(CB::ExceptionText(ErrOf(unknown.Current()).InnerException).find("Unknown GetTeamGroupScoreStatus: 42"),
            std::string::npos);
  // The last period reports through an error enum of its own, so its mapping from the same team-id
  // error is checked separately.
  GroupBed lastOutOfTeam;
  lastOutOfTeam.server->teamIdError = F::NotInTeam;
  EXPECT_EQ(ErrOf(lastOutOfTeam.Last()).Error, PrepareToShowLastPeriodTeamResultRankedListError::NotInTeam);
  // The team id succeeds here, so the error can come only from the status of the answer.
  GroupBed noResult;
  noResult.server->last.Status = TeamBoard::PeriodTeamResultStatus::NoResultToDisplay;
  EXPECT_EQ(ErrOf(noResult.Last()).Error, PrepareToShowLastPeriodTeamResultRankedListError::NoResultToDisplay);
}

// Six teams, t0 to t5, with scores falling from 100 to 95, and the player's team at index 4. A
// test can change the status, the team or the rows before Show.
struct TopBed {
  TopBed() {
    using C = TeamTopLeaderboardRankedListController<Row>;
    controller = std::make_unique<C>(C::Dependencies{
        rows, server,
        [](int32_t rank, std::string id, double score, std::string name, std::optional<std::string> logo) {
          // This factory gets neither a last-played time nor a reward, so the Row holds fixed
          // fillers for both.
          return Row{rank, id, score, 0, name, logo, std::nullopt};
        },
        Names()});
    server->top.Status = TeamBoard::GetTopLeaderboardStatus::Ok;
    // The second value runs from 10 to 15, well away from the positions, so a rank taken from it
    // could not pass for rank 5.
    for (int i = 0; i < 6; ++i) server->top.TeamScores.push_back({"t" + std::to_string(i), 10 + i, 100.0 - i});
    server->myTeam = "t4";
  }
  CB::BundleVoidResult<PrepareToShowTopLeaderboardRankedListError> Show() {
    return Await(controller->SafePrepareToShowTopLeaderboardRankedList({}));
  }
  std::shared_ptr<ScriptedTeams> server = std::make_shared<ScriptedTeams>();
  std::shared_ptr<Rows<Row>> rows = std::make_shared<Rows<Row>>();
  std::unique_ptr<TeamTopLeaderboardRankedListController<Row>> controller;
};

// Neither a missing team nor the status TeamNotRanked stops the list from being shown; they affect
// only the pin and the request.
TEST(TopTeamLeaderboardListTest, TheTopTeamsPinThePlayersTeamWhereItStandsAndShowWithoutATeamToo) {
  struct Case {
    const char* name;
    std::optional<CB::GetCurrentTeamInfoError> teamId;
    TeamBoard::GetTopLeaderboardStatus status;
    std::optional<int> sticky;
  };
  // The pin follows from finding the team's id among the rows, not from the status: with
  // TeamNotRanked "t4" is still in the answer and is pinned at 4.
  const Case cases[] = {
      {"the player's team fifth", std::nullopt, TeamBoard::GetTopLeaderboardStatus::Ok, 4},
      {"no team", CB::GetCurrentTeamInfoError::NotInTeam, TeamBoard::GetTopLeaderboardStatus::Ok, std::nullopt},
      {"the team not ranked", std::nullopt, TeamBoard::GetTopLeaderboardStatus::TeamNotRanked, 4},
  };
  for (const Case& c : cases) {
    TopBed b;
    b.server->teamIdError = c.teamId;
    b.server->top.Status = c.status;
    ASSERT_TRUE(b.Show().IsOk()) << c.name;
    ASSERT_EQ(b.rows->shown.size(), 6u) << c.name;
    EXPECT_EQ(b.rows->shown[4].rank, 5) << c.name << ": rank by position, whatever its rk";
    EXPECT_EQ(b.rows->sticky, c.sticky) << c.name;
    // Without a team the request must still be made, with no team id. The NotInTeam error is
    // absorbed instead of being returned.
    EXPECT_EQ(b.server->askedTopFor, c.teamId ? std::nullopt : std::optional<std::string>("t4")) << c.name;
  }
  TopBed disabled;
  disabled.server->top.Status = TeamBoard::GetTopLeaderboardStatus::NotEnabled;
  EXPECT_EQ(ErrOf(disabled.Show()).Error, PrepareToShowTopLeaderboardRankedListError::NotEnabled);
  EXPECT_EQ(disabled.rows->replaced, 0);
  // An empty ranking counts as success and gives a list without rows, unlike NotEnabled, which
  // leaves the list alone.
  TopBed empty;
  empty.server->top.TeamScores.clear();
  ASSERT_TRUE(empty.Show().IsOk());
  EXPECT_TRUE(empty.rows->shown.empty());
}

// Puts both controllers on one server but gives each a list of its own, so replacements in one
// cannot be mistaken for the other's.
struct TeamsBed {
  TeamsBed() {
    using T = TeamListController<Row>;
    teamList = std::make_unique<T>(T::Dependencies{
        teamRows, server,
        [](Team::TeamBasicInfo team, std::string owner) { return Row{0, team.Id, 0, 0, team.Name, owner, std::nullopt}; },
        Names()});
    using M = TeamMemberListController<Row>;
    memberList = std::make_unique<M>(M::Dependencies{
        memberRows, server,
        [](Team::TeamMember member, int32_t rank, std::string name, std::optional<std::string> picture) {
          // The member's level is stored as the score, so the level 20 of "me" is expected as
          // score 20.
          return Row{rank, member.UserId, static_cast<double>(member.Level), 0, name, picture, std::nullopt};
        },
        Names()});
    Team::TeamBasicInfo owls, foxes;
    owls.Id = "t1", owls.Name = "Owls", owls.OwnerId = "ana";
    // "lost" has no profile, which exercises the fallback of an owner's name to the id.
    foxes.Id = "t2", foxes.Name = "Foxes", foxes.OwnerId = "lost";
    server->teams = {owls, foxes};
    server->profiles = {Profile("ana", "Ana"), Profile("bo", "Bo"), Profile("me", "Me")};
    server->members = {{"ana", Team::MemberRole::Admin, 40, 0}, {"bo", Team::MemberRole::Member, 30, 0},
                       {"me", Team::MemberRole::Member, 20, 0}};
  }
  std::shared_ptr<ScriptedTeams> server = std::make_shared<ScriptedTeams>();
  std::shared_ptr<Rows<Row>> teamRows = std::make_shared<Rows<Row>>();
  std::shared_ptr<Rows<Row>> memberRows = std::make_shared<Rows<Row>>();
  std::unique_ptr<TeamListController<Row>> teamList;
  std::unique_ptr<TeamMemberListController<Row>> memberList;
};

TEST(TeamListsTest, SuggestionsAndSearchesNameTheOwnersAndPinNothing) {
  TeamsBed b;
  ASSERT_TRUE(Await(b.teamList->SafePrepareToShowSuggestedTeamsList(12, Team::Language::English, {})).IsOk());
  EXPECT_EQ(b.teamRows->shown, (std::vector<Row>{{0, "t1", 0, 0, "Owls", "Ana", std::nullopt},
                                                 {0, "t2", 0, 0, "Foxes", "lost", std::nullopt}}))
      << "an owner without a profile is named by the id";
  EXPECT_EQ(b.teamRows->sticky, std::nullopt);
  // "zebra" occurs in neither "Owls" nor "Foxes". The list still holds the two suggestions at this
  // point, so finding it empty proves that the search replaced it.
  ASSERT_TRUE(Await(b.teamList->SafePrepareToShowSearchedByNameTeamsList("zebra", {})).IsOk());
  EXPECT_TRUE(b.teamRows->shown.empty()) << "a search that finds nothing empties the list";

  b.server->suggestionsError = CB::GetAvailableTeamsError::AlreadyInTeam;
  // The calls above have already replaced the list, so the failure is checked against this count
  // and not against zero.
  const int before = b.teamRows->replaced;
  EXPECT_EQ(ErrOf(Await(b.teamList->SafePrepareToShowSuggestedTeamsList(12, Team::Language::English, {}))).Error,
            PrepareToShowSuggestedTeamsListError::AlreadyInTeam);
  EXPECT_EQ(b.teamRows->replaced, before);
  b.server->suggestionsError = CB::GetAvailableTeamsError::InnerException;
  const auto inner = Await(b.teamList->SafePrepareToShowSuggestedTeamsList(12, Team::Language::English, {}));
  EXPECT_EQ(ErrOf(inner).Error, PrepareToShowSuggestedTeamsListError::InnerException);
  // This differs from the group list, where the same kind of facade error does keep its inner
  // exception.
  EXPECT_FALSE(ErrOf(inner).InnerException) << "the facade's exception is not passed on";
}

// Runs one successful load and then two failures on the same bed, so the later checks depend on
// the earlier calls.
TEST(TeamListsTest, TheMembersPinThePlayerAtTheirPlaceAndAnOutsiderGetsNotInTeam) {
  TeamsBed b;
  ASSERT_TRUE(Await(b.memberList->SafePrepareToShowCurrentTeamMembersListAsync({})).IsOk());
  ASSERT_EQ(b.memberRows->shown.size(), 3u);
  // The third member gets rank 3 from its position, and the picture is "" because the profile
  // exists but has none.
  EXPECT_EQ(b.memberRows->shown[2], (Row{3, "me", 20, 0, "Me", "", std::nullopt}));
  EXPECT_EQ(b.memberRows->sticky, 2);
  b.server->membersError = CB::GetCurrentTeamMembersError::NotInTeam;
  EXPECT_EQ(ErrOf(Await(b.memberList->SafePrepareToShowCurrentTeamMembersListAsync({}))).Error,
            PrepareToShowCurrentTeamMembersListError::NotInTeam);
  EXPECT_EQ(b.memberRows->replaced, 1);
  // The members' error has to be cleared first; otherwise the call would end there and never reach
  // the profiles.
  b.server->membersError.reset();
  b.server->profilesUnavailable = true;
  EXPECT_EQ(ErrOf(Await(b.memberList->SafePrepareToShowCurrentTeamMembersListAsync({}))).Error,
            PrepareToShowCurrentTeamMembersListError::ServiceUnavailable);
}

}  // namespace
}  // namespace team_ranked_lists_test
