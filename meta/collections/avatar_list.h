#pragma once
/// The avatar list of the profile menu: one recycling row per visible and
/// unlocked avatar category, each avatar's look from its progress, the
/// selected avatar marked, and the ids of tapped completed avatars written
/// to the selection channel, which the profile menu alone reads.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/tasks/channel.h"
#include "meta/collections/avatar_views.h"
#include "meta/collections/collections_loading.h"

namespace Brovik::Multi::Collections {

struct CollectionAvatarScrollItemModel {
  std::string avatarId;
  int32_t Progress = 0;
  uint32_t Target = 0;
};

struct CollectionAvatarScrollCategoryModel {
  CatergoryType Type = CatergoryType::Default;
  std::string Name;
  /// Completed and marked rewarded.
  bool Completed = false;
  std::vector<CollectionAvatarScrollItemModel> Items;
  int32_t CollectionIndex = 0;
};

/// The ids of the avatars the player taps; one reader, the profile menu.
using AvatarSelectionChannel = engine::tasks::Channel<std::string>;

/// The row models of the visible, unlocked categories in collection order;
/// throws std::invalid_argument for an identifier outside the four groups.
std::vector<CollectionAvatarScrollCategoryModel> AvatarRowModels(const CollectionInfo& collection,
                                                                 const CollectionLocalizationService& names);

/// The row templates, one per CatergoryType in its order ("Menu/Profile/AvatarRowTemplates").
class AvatarRowTemplates final : public engine::scene::Behaviour {
 public:
  std::vector<std::shared_ptr<const engine::scene::Prefab>> Templates;
};

class CollectionAvatarScrollAdapter final
    : public Brovik::UI::ItemAsyncScrollAdapter<::RecyclingScroll::BaseParams, AvatarContainerExposer,
                                                CollectionAvatarScrollCategoryModel, std::string, std::string> {
 public:
  const std::string& SelectedId() const { return selectedId; }
  /// Bumps the newly selected avatar and turns the previous one back to Completed, in the rows in sight.
  void SetSelectedId(const std::string& id);
  /// Plays an item's selection bump (the tween manager's, bound with the list).
  std::function<void(ProfileAvatarItemExposer&)> bump;

 protected:
  void CallUpdateViewFunction(Holder& holder, engine::tasks::CancellationToken token) override;

 private:
  std::string selectedId;
  bool hasSelection = false;
};

/// The fill of one category row: its items, the trophy description, the
/// selected mark, each picture loaded and each click loop started.
engine::tasks::Task<> FillAvatarRow(AvatarContainerExposer& row, const CollectionAvatarScrollCategoryModel& model,
                                    std::string selectedId, std::shared_ptr<AvatarSpriteLoader> loader,
                                    std::shared_ptr<AvatarSelectionChannel> selection, std::string trophyDescription,
                                    engine::tasks::CancellationToken token);

/// Binds the list's row functions (templates by category type, the fill),
/// the "AvatarLoader" sprite loader, the selection channel and the controller.
class AvatarListInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override;
};

/// What the profile menu asks of the avatar list.
class CollectionAvatarController {
 public:
  struct Dependencies {
    std::shared_ptr<GameCollections> collections;
    engine::di::Id<"Menu/Profile/AvatarList", CollectionAvatarScrollAdapter> list;
    std::shared_ptr<CollectionLocalizationService> names;
  };
  explicit CollectionAvatarController(Dependencies deps) : deps(std::move(deps)) {}

  void Open();
  void Close();
  /// Rebuilds the rows from the collection as it is now.
  void RefreshCollectionVisualState(const std::string& selectedPicture);
  void SetSelectedId(const std::string& userPictureId);
  const std::vector<CollectionAvatarScrollCategoryModel>& Rows() const { return rows; }

 private:
  Dependencies deps;
  std::vector<CollectionAvatarScrollCategoryModel> rows;
};

}  // namespace Brovik::Multi::Collections
