#pragma once
/// The ranking menu's teams panel: opened by the menu's Teams button, it
/// shows on recycling lists the running period's group of the player's team
/// (the teams, then the team's members), the game's top teams and the
/// members of the player's team, one tab at a time, the player's team or row
/// pinned. A player without a team is offered teams to join instead of the
/// group. Every failure of the game service leaves a notice in place of the
/// list (no team, no group this week, cannot be reached); nothing spins.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/prefab.h"
#include "engine/scene/selectable.h"
#include "engine/scene/text.h"
#include "engine/tasks/cancellation.h"
#include "foundations/controllers/abstract_controller.h"
#include "platform/localisation/localization_manager.h"
#include "services/facade/season_contracts.h"
#include "services/leaderboards/leaderboard_menu_model.h"
#include "services/leaderboards/team_ranked_lists.h"
#include "ui/flow/transitions/menu_streams.h"
#include "ui/lists/adapters/recycling_scroll_view.h"
#include "ui/lists/adapters/sticky_item_async_scroll_adapter.h"

namespace Lettora::Scripts::Runtime::Leaderboard::Teams {

/// One row of a team list: a team, or a player of a team.
struct TeamRowModel {
  int32_t Rank = 0;
  std::string Id;
  std::string DisplayName;
  /// The score, the level or the member count, as the list shows it.
  std::string Value;
  bool operator==(const TeamRowModel&) const = default;
};

/// A row's view; the highlight marks the pinned row (the player's team or the player).
class TeamRowExposer final : public engine::scene::Behaviour, public Brovik::UI::IGetRootRectTransform {
 public:
  engine::scene::GameObject* Highlight = nullptr;
  /// Round the pinned row, over the rows that pass beneath it.
  engine::scene::GameObject* Shadow = nullptr;
  engine::scene::Text* RankText = nullptr;
  engine::scene::Text* NameText = nullptr;
  engine::scene::Text* ValueText = nullptr;
  engine::scene::RectTransform& RootRectTransform() override { return *GetRectTransform(); }
};

/// Writes the model into the row; `pinned` lights its highlight.
void FillTeamRow(TeamRowExposer& row, const TeamRowModel& model, bool pinned);

class TeamRowsAdapter final
    : public Brovik::UI::StickyItemAsyncScrollAdapter<::RecyclingScroll::BaseParams, TeamRowExposer, TeamRowModel> {};

/// The lists' row template ("LeaderboardMenu/Teams/RowTemplate").
class TeamRowTemplate final : public engine::scene::Behaviour {
 public:
  std::shared_ptr<const engine::scene::Prefab> Template;
};

/// A team list's content as the lists library fills it, on a recycling list of the scene.
class TeamRowsOnList final : public ITeamListRows<TeamRowModel> {
 public:
  explicit TeamRowsOnList(std::shared_ptr<TeamRowsAdapter> list) : list(std::move(list)) {}
  void RepopulateList(const std::vector<TeamRowModel>* rows, std::optional<int> stickyIndex) override {
    if (list) list->RepopulateList(rows, stickyIndex);
  }

 private:
  std::shared_ptr<TeamRowsAdapter> list;
};

enum class TeamTab { Group, Top, Members };
const char* ToString(TeamTab tab);

class TeamListsPanelExposer final : public engine::scene::Behaviour {
 public:
  /// In the ranking menu, beside its title.
  engine::scene::Button* OpenButton = nullptr;
  engine::scene::GameObject* Root = nullptr;
  engine::scene::Button* CloseButton = nullptr;
  engine::scene::Button* GroupTab = nullptr;
  engine::scene::Button* TopTab = nullptr;
  engine::scene::Button* MembersTab = nullptr;
  /// On the tab that shows, so that a player sees which list is theirs.
  engine::scene::GameObject* GroupTabMark = nullptr;
  engine::scene::GameObject* TopTabMark = nullptr;
  engine::scene::GameObject* MembersTabMark = nullptr;
  /// The group tab's two lists: the teams, then the members of the player's team.
  engine::scene::GameObject* GroupRoot = nullptr;
  engine::scene::GameObject* TopRoot = nullptr;
  engine::scene::GameObject* MembersRoot = nullptr;
  /// Over the lists when a tab has nothing to show.
  engine::scene::GameObject* NoticeRoot = nullptr;
  engine::scene::Text* NoticeText = nullptr;
};

/// What a tab's filling came to: shown, or the notice's key.
struct TeamTabOutcome {
  bool shown = false;
  std::string noticeKey;
  std::string detail;
};

/// The notices' keys.
inline constexpr const char* kTeamsNoTeamKey = "Leaderboard_Teams_No_Team";
inline constexpr const char* kTeamsNoGroupKey = "Leaderboard_Teams_No_Group";
inline constexpr const char* kTeamsUnavailableKey = "Leaderboard_Teams_Unavailable";

/// The notice for a list's error: not in a team, no group this period, or the service out of reach.
template <class E>
std::string TeamNoticeKeyOf(E error) {
  const auto value = static_cast<int32_t>(error);
  if (value == 997 || value == 998 || value == 999) return kTeamsUnavailableKey;
  if constexpr (requires { E::NotInTeam; }) {
    if (error == E::NotInTeam) return kTeamsNoTeamKey;
  }
  return kTeamsNoGroupKey;
}

/// The team lists over the game service, as the panel fills them; the game's names for players.
class TeamListsPanelLists {
 public:
  using GroupLists = TeamLeaderboardRankedListController<TeamRowModel, TeamRowModel>;
  using TopList = TeamTopLeaderboardRankedListController<TeamRowModel>;
  using JoinList = TeamListController<TeamRowModel>;
  using MemberList = TeamMemberListController<TeamRowModel>;
  struct Lists {
    std::shared_ptr<GroupLists> group;
    std::shared_ptr<TopList> top;
    std::shared_ptr<JoinList> join;
    std::shared_ptr<MemberList> members;
  };
  struct Rows {
    std::shared_ptr<ITeamListRows<TeamRowModel>> groupTeams, groupMembers, top, members;
  };
  /// The lists, each filling its rows, names by `names`; levels and member counts read through `localization`.
  static Lists Make(std::shared_ptr<ITeamListsServer> server, Rows rows, TeamListNames names,
                    std::shared_ptr<::Localization::ILocalizationManager> localization);
};

class TeamListsPanelController final : public Common::AbstractController {
 public:
  struct Parts {
    engine::di::Id<"LeaderboardMenu/Teams", TeamListsPanelExposer> exposer;
    std::shared_ptr<::Transitions::ICurrentMenuStateController> menuState;
    std::shared_ptr<ClientBundle::IClientBundleConfigurationService> seasons;
    std::shared_ptr<::Localization::ILocalizationManager> localization;
    TeamListsPanelLists::Lists lists;
    /// The player's level and language for the teams to join.
    std::function<int64_t()> playerLevel;
    std::function<Brovik::GameServices::Team::Language()> playerLanguage;
  };
  explicit TeamListsPanelController(Parts deps) : d(std::move(deps)) {}

  /// Opens the panel on `tab` (the Teams button opens the group).
  void Open(TeamTab tab);
  void Close();
  bool IsOpen() const { return d.exposer->Root && d.exposer->Root->ActiveSelf(); }
  /// The last tab's filling, once it has ended.
  const std::optional<TeamTabOutcome>& LastOutcome() const { return lastOutcome; }
  void Dispose() override;

 protected:
  void InitializeController() override;

 private:
  engine::tasks::Task<> Fill(TeamTab tab, engine::tasks::CancellationToken token);
  engine::tasks::Task<TeamTabOutcome> FillGroup(engine::tasks::CancellationToken token);
  engine::tasks::Task<TeamTabOutcome> FillTop(engine::tasks::CancellationToken token);
  engine::tasks::Task<TeamTabOutcome> FillMembers(engine::tasks::CancellationToken token);
  void ShowTab(TeamTab tab);
  void ShowNotice(const std::string& key);

  Parts d;
  std::optional<engine::tasks::CancellationTokenSource> fill;
  std::optional<TeamTabOutcome> lastOutcome;
};

}  // namespace Lettora::Scripts::Runtime::Leaderboard::Teams
