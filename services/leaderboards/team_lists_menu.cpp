/*
 * Builds the four team lists and runs the panel that shows them. A button leads to Open, which
 * cancels the previous filling, shows the tab's lists and starts Fill; Fill awaits the tab's own
 * coroutine and turns a failure into a notice. The member `fill` holds the cancellation source of
 * the latest filling, and `lastOutcome` what a filling that was not cancelled came to. Open and
 * Close both cancel first, so a late answer cannot put its notice over a newer tab.
 */
#include "services/leaderboards/team_lists_menu.h"

#include <utility>

#include "engine/core/log.h"

namespace Lettora::Scripts::Runtime::Leaderboard::Teams {

using engine::tasks::CancellationToken;
using engine::tasks::CancellationTokenSource;
using engine::tasks::Task;

namespace {

// A slot the scene leaves null is skipped, here and in SetText, so callers pass exposer fields
// unchecked.
void SetActive(engine::scene::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}
void SetText(engine::scene::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}
// Cuts the fraction without rounding: 1234.9 gives "1234". The score must fit a long long.
std::string Whole(double value) { return std::to_string(static_cast<long long>(value)); }

/// A list's rows as the lists library hands them, logged for the roads that watch the screen.
class LoggedRows final : public ITeamListRows<TeamRowModel> {
 public:
  LoggedRows(std::string name, std::shared_ptr<ITeamListRows<TeamRowModel>> rows) : name(std::move(name)), rows(std::move(rows)) {}
  void RepopulateList(const std::vector<TeamRowModel>* list, std::optional<int> stickyIndex) override {
    // The inner rows may be null; the log line is written all the same.
    if (rows) rows->RepopulateList(list, stickyIndex);
    // Thirty top teams with the fifth pinned log as "[Team Lists] top teams rows 30, pinned 4";
    // the index counts from 0 and a null list counts as 0 rows.
    engine::core::Log::Info("[Team Lists] " + name + " rows " + std::to_string(list ? list->size() : 0) + ", pinned " +
                            (stickyIndex ? std::to_string(*stickyIndex) : std::string("none")));
  }

 private:
  std::string name;
  std::shared_ptr<ITeamListRows<TeamRowModel>> rows;
};

}  // namespace

const char* ToString(TeamTab tab) {
  switch (tab) {
    case TeamTab::Group: return "group";
    case TeamTab::Top: return "top teams";
    case TeamTab::Members: return "members";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

void FillTeamRow(TeamRowExposer& row, const TeamRowModel& model, bool pinned) {
  row.GetGameObject().SetActive(true);
  // Both states are written on every fill, because a recycled row may still carry the highlight of
  // the pinned row it showed before.
  SetActive(row.Highlight, pinned);
  SetActive(row.Shadow, pinned);
  // Rank 0 or less writes an empty text, so a reused row does not keep its old rank.
  SetText(row.RankText, model.Rank > 0 ? std::to_string(model.Rank) : std::string());
  SetText(row.NameText, model.DisplayName);
  SetText(row.ValueText, model.Value);
}

// Each list gets a function that turns the service's data into a TeamRowModel, dropping the
// arguments left unnamed. The group and join lists write to the same `groupTeams` rows, as teams
// to join take the group's place.
TeamListsPanelLists::Lists TeamListsPanelLists::Make(std::shared_ptr<ITeamListsServer> server, Rows rows, TeamListNames names,
                                                     std::shared_ptr<::Localization::ILocalizationManager> localization) {
  Lists lists;
  lists.group = std::make_shared<GroupLists>(GroupLists::Dependencies{
      std::make_shared<LoggedRows>("group teams", rows.groupTeams),
      std::make_shared<LoggedRows>("group members", rows.groupMembers),
      server,
      [](int32_t rank, std::string teamId, double score, int64_t, std::string name, std::optional<std::string>,
         std::optional<std::string>) { return TeamRowModel{rank, std::move(teamId), std::move(name), Whole(score)}; },
      [](int32_t rank, std::string memberId, double score, int64_t, std::string name, std::optional<std::string>,
         std::optional<std::string>, Brovik::GameServices::TeamLeaderboard::MemberScoreStatus) {
        return TeamRowModel{rank, std::move(memberId), std::move(name), Whole(score)};
      },
      names});
  lists.top = std::make_shared<TopList>(TopList::Dependencies{
      std::make_shared<LoggedRows>("top teams", rows.top), server,
      [](int32_t rank, std::string teamId, double score, std::string name, std::optional<std::string>) {
        return TeamRowModel{rank, std::move(teamId), std::move(name), Whole(score)};
      },
      names});
  // A team to join shows its fill, not a rank: the service's order is no ranking.
  lists.join = std::make_shared<JoinList>(JoinList::Dependencies{
      std::make_shared<LoggedRows>("teams to join", rows.groupTeams), server,
      [](Brovik::GameServices::Team::TeamBasicInfo team, std::string) {
        // 12 members of at most 30 show as "12/30"; rank 0 makes FillTeamRow leave the rank blank.
        return TeamRowModel{0, team.Id, team.Name, std::to_string(team.MemberCount) + "/" + std::to_string(team.MaxMemberCount)};
      },
      names});
  lists.members = std::make_shared<MemberList>(MemberList::Dependencies{
      std::make_shared<LoggedRows>("members", rows.members), server,
      [localization](Brovik::GameServices::Team::TeamMember member, int32_t rank, std::string name, std::optional<std::string>) {
        // The level is passed as an argument of the localized text. The captured pointer keeps the
        // localization alive as long as this function.
        return TeamRowModel{rank, member.UserId, std::move(name),
                            localization->Get("Leaderboard_Teams_Level", "", {std::to_string(member.Level)})};
      },
      names});
  return lists;
}

void TeamListsPanelController::InitializeController() {
  TeamListsPanelExposer& view = *d.exposer;
  SetActive(view.Root, false);
  // Buttons missing from the scene are skipped. The actions hold a bare `this`, so the
  // subscriptions in Disposable must end before the controller does.
  const auto on = [this](engine::scene::Button* button, auto action) {
    if (button) Disposable.Add(button->OnClick().Subscribe([action](engine::rx::Unit) { action(); }));
  };
  on(view.OpenButton, [this] { Open(TeamTab::Group); });
  on(view.GroupTab, [this] { Open(TeamTab::Group); });
  on(view.TopTab, [this] { Open(TeamTab::Top); });
  on(view.MembersTab, [this] { Open(TeamTab::Members); });
  on(view.CloseButton, [this] { Close(); });
  // The panel belongs to the ranking menu: it goes when the menu does.
  Disposable.Add(d.menuState->CurrentMenuState().AsObservable().Subscribe([this](const ::Transitions::MenuState& state) {
    // The IsOpen check keeps menu changes elsewhere in the game from logging a close each time.
    if (!state.IsVisible(::Transitions::MenuType::LeaderboardMenu) && IsOpen()) Close();
  }));
}

void TeamListsPanelController::Dispose() {
  // The running filling is cancelled before the base class is disposed.
  if (fill) fill->Cancel();
  fill.reset();
  AbstractController::Dispose();
}

void TeamListsPanelController::Open(TeamTab tab) {
  if (fill) fill->Cancel();
  // Linked to the controller's own token, so the filling stops on a new tab, on closing, or when
  // that token is cancelled.
  fill.emplace(CancellationTokenSource::CreateLinkedTokenSource(Token()));
  // LastOutcome stays empty until the new filling ends, so an old result is not taken for this
  // tab's.
  lastOutcome.reset();
  SetActive(d.exposer->Root, true);
  // Has to come before Fill: if the filling ended at once with a notice, ShowTab would hide it
  // again.
  ShowTab(tab);
  engine::core::Log::Info(std::string("[Team Lists] opens ") + ToString(tab));
  Fill(tab, fill->Token()).Forget();
}

// Leaves `lastOutcome` as it is: the result of a finished filling, or empty if the filling was cut
// short.
void TeamListsPanelController::Close() {
  if (fill) fill->Cancel();
  fill.reset();
  SetActive(d.exposer->Root, false);
  engine::core::Log::Info("[Team Lists] closed");
}

void TeamListsPanelController::ShowTab(TeamTab tab) {
  TeamListsPanelExposer& view = *d.exposer;
  // Clears the notice an earlier tab may have left.
  SetActive(view.NoticeRoot, false);
  SetActive(view.GroupRoot, tab == TeamTab::Group);
  SetActive(view.TopRoot, tab == TeamTab::Top);
  SetActive(view.MembersRoot, tab == TeamTab::Members);
  SetActive(view.GroupTabMark, tab == TeamTab::Group);
  SetActive(view.TopTabMark, tab == TeamTab::Top);
  SetActive(view.MembersTabMark, tab == TeamTab::Members);
}

void TeamListsPanelController::ShowNotice(const std::string& key) {
  TeamListsPanelExposer& view = *d.exposer;
  // Only the lists are hidden; the tab marks stay, so the player still sees which tab the notice
  // is about.
  for (auto* root : {view.GroupRoot, view.TopRoot, view.MembersRoot}) SetActive(root, false);
  SetText(view.NoticeText, d.localization->Get(key));
  SetActive(view.NoticeRoot, true);
}

Task<> TeamListsPanelController::Fill(TeamTab tab, CancellationToken token) {
  TeamTabOutcome outcome;
  switch (tab) {
    case TeamTab::Group: outcome = co_await FillGroup(token); break;
    case TeamTab::Top: outcome = co_await FillTop(token); break;
    case TeamTab::Members: outcome = co_await FillMembers(token); break;
  }
  // A later tab or the panel's closing took over: this filling leaves the screen alone.
  if (token.IsCancellationRequested()) co_return;
  if (outcome.shown) {
    engine::core::Log::Info(std::string("[Team Lists] ") + ToString(tab) + " shown" +
                            (outcome.detail.empty() ? "" : " (" + outcome.detail + ")"));
  } else {
    ShowNotice(outcome.noticeKey);
    engine::core::Log::Warning(std::string("[Team Lists] ") + ToString(tab) + " not shown: " + outcome.noticeKey + " (" +
                               outcome.detail + ")");
  }
  // Moved last, since the log lines above still read it.
  lastOutcome = std::move(outcome);
}

namespace {
// Outside the coroutines: GCC mishandles braced temporaries inside a coroutine body.
template <class E>
TeamTabOutcome NoticeFor(const ClientBundle::ClientBundleError<E>& error) {
  // The error's number goes into the detail, for the log only: code 998 gives kTeamsUnavailableKey
  // and the detail "998".
  return {false, TeamNoticeKeyOf(error.Error), std::to_string(static_cast<int32_t>(error.Error))};
}
template <class E>
ClientBundle::ClientBundleError<E> ErrorOf(const ClientBundle::BundleVoidResult<E>& result) {
  // Call it only on a failed result: what TryGetErr returns is ignored, and without an error the
  // default-made value would come back.
  ClientBundle::ClientBundleError<E> error;
  result.TryGetErr(error);
  return error;
}
TeamTabOutcome Shown(std::string detail = {}) { return {true, {}, std::move(detail)}; }
}  // namespace

Task<TeamTabOutcome> TeamListsPanelController::FillGroup(CancellationToken token) {
  // The season comes first because the group is asked for by season id.
  const auto season = co_await d.seasons->SafeGetCurrentSeasonInfoAsync(ClientBundle::LeaderboardType::Team, token);
  if (season.IsErr()) co_return NoticeFor(season.UnsafeGetErr());
  const ClientBundle::GetCurrentSeasonInfoResult& current = season.UnsafeUnwrap();
  // Stays empty between periods; the group is asked for even so, and its own error then picks the
  // notice.
  std::optional<int32_t> rewards;
  if (current.CurrentPeriod) rewards = current.CurrentPeriod->RewardId;
  const auto group = co_await d.lists.group->SafePrepareToShowCurrentTeamGroupRankedList(current.Season.Id, rewards, token);
  if (group.IsOk()) co_return Shown();
  // Only a missing team goes on to the teams to join; any other error ends here with its notice.
  if (ErrorOf(group).Error != PrepareToShowCurrentTeamGroupRankedListError::NotInTeam)
    co_return NoticeFor(ErrorOf(group));
  // No team yet: the teams the player may join stand in the group's place.
  const auto join = co_await d.lists.join->SafePrepareToShowSuggestedTeamsList(d.playerLevel(), d.playerLanguage(), token);
  if (join.IsErr()) {
    TeamTabOutcome outcome = NoticeFor(ErrorOf(join));
    // An unreachable service keeps its notice. Any other error would read as "no group", which is
    // wrong for a player without a team, so it becomes the no-team notice; the detail keeps the
    // join error's number.
    if (outcome.noticeKey != kTeamsUnavailableKey) outcome.noticeKey = kTeamsNoTeamKey;
    co_return outcome;
  }
  co_return Shown("teams to join");
}

Task<TeamTabOutcome> TeamListsPanelController::FillTop(CancellationToken token) {
  const auto top = co_await d.lists.top->SafePrepareToShowTopLeaderboardRankedList(token);
  if (top.IsErr()) co_return NoticeFor(ErrorOf(top));
  co_return Shown();
}

Task<TeamTabOutcome> TeamListsPanelController::FillMembers(CancellationToken token) {
  // Unlike the group tab, a player without a team gets the no-team notice here and no teams to
  // join.
  const auto members = co_await d.lists.members->SafePrepareToShowCurrentTeamMembersListAsync(token);
  if (members.IsErr()) co_return NoticeFor(ErrorOf(members));
  co_return Shown();
}

}  // namespace Lettora::Scripts::Runtime::Leaderboard::Teams
