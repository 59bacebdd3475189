/*
 * Builds the avatar list of the profile menu: collection state becomes one model per shown
 * category, the adapter shows the models as rows, and a click on an avatar is written to the
 * selection channel. A refresh rebuilds all the rows, while a new selection only restyles avatars
 * in visible ones. The installer wires the sprite loader, channel, row templates and callbacks
 * together through the container.
 */
#include "meta/collections/avatar_list.h"

#include <stdexcept>
#include <utility>

#include "engine/di/container.h"
#include "engine/io/assets.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_manager.h"
#include "platform/localisation/localization_manager.h"

namespace Brovik::Multi::Collections {

using engine::tasks::CancellationToken;
using engine::tasks::Task;

std::vector<CollectionAvatarScrollCategoryModel> AvatarRowModels(const CollectionInfo& collection,
                                                                 const CollectionLocalizationService& names) {
  std::vector<CollectionAvatarScrollCategoryModel> rows;
  for (const CollectionCategoryInfo& category : collection.Categories) {
    // Comes before the type lookup, which throws for an identifier outside the known lists, so a
    // category with such a name does not reach it while hidden.
    if (!category.IsUnlocked || !category.IsVisible) continue;
    CollectionAvatarScrollCategoryModel row;
    row.Type = AvatarCategoryTypeHelper::CollectionGetCategoryType(category.Identifier);
    row.Name = names.GetCollectionName(CollectionType::Avatar, category.Identifier);
    row.Completed = category.IsCompleted() && category.IsRewarded;
    // Row and category numbers differ once a category is skipped: with category 1 locked, category
    // 2 lands in row 1 but keeps index 2.
    row.CollectionIndex = category.Index;
    for (size_t i = 0; i < category.Items.size(); ++i) {
      row.Items.push_back({GetAddressableKey(category.Identifier, static_cast<int32_t>(i)), category.Items[i].Progress,
                           category.Items[i].Target});
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The id is stored before any view is touched, so a row that is off screen gets it when it is next
// bound. Choosing the same avatar again bumps it again, because the match on the new id is tested
// before the match on the previous one.
void CollectionAvatarScrollAdapter::SetSelectedId(const std::string& id) {
  const std::string previous = hasSelection ? selectedId : std::string();
  const bool hadPrevious = hasSelection;
  selectedId = id;
  hasSelection = true;
  if (!Data) return;
  for (int r = 0; r < Data->Count(); ++r) {
    Holder* holder = GetItemViewsHolderIfVisible(r);
    if (!holder) continue;
    const auto& items = (*Data)[r].Items;
    for (size_t i = 0; i < items.size(); ++i) {
      ProfileAvatarItemExposer* view = holder->Exposer->GetAvatarItemExposer(i);
      if (!view) continue;
      if (items[i].avatarId == id) {
        if (bump) bump(*view);
        else view->SetVisualState(ProfileAvatarItemExposer::VisualState::Selected);
      } else if (hadPrevious && items[i].avatarId == previous) {
        // The old avatar goes back to Completed, not to a remembered state, so this relies on only
        // completed avatars being selected.
        view->SetVisualState(ProfileAvatarItemExposer::VisualState::Completed);
      }
    }
  }
}

void CollectionAvatarScrollAdapter::CallUpdateViewFunction(Holder& holder, CancellationToken token) {
  const int index = holder.ItemIndex();
  (*updateItemViewFromItemModelAsyncFunc)(index, *holder.Exposer, (*Data)[index], selectedId, std::move(token)).Forget();
}

namespace {

// Keeps the view and channel alive through its shared pointers while it runs. Each fill starts one
// loop per avatar, so the token of the previous fill has to be cancelled first, or one click would
// be written twice.
Task<> ClickLoop(std::shared_ptr<ProfileAvatarItemExposer> item, std::shared_ptr<AvatarSelectionChannel> selection,
                 CancellationToken token) {
  while (!token.IsCancellationRequested()) {
    co_await item->OnClickAsync(token);
    selection->Write(item->AvatarIdAndSprite);
  }
}

}  // namespace

// The body has no co_await, so row and model are not used across a suspension inside it; adding
// one would require both to outlive it. A token already cancelled leaves the row untouched.
Task<> FillAvatarRow(AvatarContainerExposer& row, const CollectionAvatarScrollCategoryModel& model, std::string selectedId,
                     std::shared_ptr<AvatarSpriteLoader> loader, std::shared_ptr<AvatarSelectionChannel> selection,
                     std::string trophyDescription, CancellationToken token) {
  if (token.IsCancellationRequested()) co_return;
  row.GetGameObject().SetActive(true);
  std::vector<CollectionAvatarItemInfo> items;
  for (const CollectionAvatarScrollItemModel& item : model.Items) items.push_back({item.avatarId, item.Progress, item.Target});
  row.Init(items, model.Name, model.Type);
  if (model.Type == CatergoryType::Trophy) row.SetDescription(trophyDescription);
  for (size_t i = 0; i < model.Items.size(); ++i) {
    ProfileAvatarItemExposer* view = row.GetAvatarItemExposer(i);
    if (!view) break;
    if (!selectedId.empty() && view->AvatarIdAndSprite == selectedId) {
      view->SetVisualState(ProfileAvatarItemExposer::VisualState::Selected);
    }
    view->LoadAvatar(*loader, token).Forget();
    ClickLoop(view->Shared<ProfileAvatarItemExposer>(), selection, token).Forget();
  }
}

void CollectionAvatarController::Open() {
  if (deps.list) deps.list->GetGameObject().SetActive(true);
}

// The models are cleared before they are handed over, so the hidden list drops its rows; a list
// that holds none is left alone. The empty string stands for no selection.
void CollectionAvatarController::Close() {
  if (!deps.list) return;
  deps.list->GetGameObject().SetActive(false);
  rows.clear();
  if (!deps.list->StoredModels().empty()) deps.list->RepopulateList(rows, std::string());
}

// Rebuilds the rows from current progress, which SetSelectedId does not do, so new fragments need
// this call to show.
void CollectionAvatarController::RefreshCollectionVisualState(const std::string& selectedPicture) {
  rows = AvatarRowModels(deps.collections->Service(CollectionType::Avatar)->GetCollection(), *deps.names);
  if (deps.list) deps.list->RepopulateList(rows, selectedPicture);
}

void CollectionAvatarController::SetSelectedId(const std::string& userPictureId) {
  if (deps.list) deps.list->SetSelectedId(userPictureId);
}

void AvatarListInstaller::InstallBindings(engine::di::Container& container) {
  using Adapter = CollectionAvatarScrollAdapter;
  container.Bind<AvatarSpriteLoader>()
      .WithId("AvatarLoader")
      .FromMethod([](const engine::di::InjectContext& context) {
        auto& scenes = *context.Resolve<engine::scene::SceneManager>();
        return std::make_shared<AvatarSpriteLoader>(std::make_shared<Brovik::Common::Addressables::PackagedSprites>(
            *context.Resolve<engine::io::IAssetLoader>(), scenes.Sprites()));
      })
      .AsSingle()
      .NonLazy();
  container.Bind<AvatarSelectionChannel>().FromInstance(std::make_shared<AvatarSelectionChannel>());
  container.Bind<Adapter::GetPrefab>().FromMethod([](const engine::di::InjectContext& context) {
    auto templates = context.Resolve<AvatarRowTemplates>("Menu/Profile/AvatarRowTemplates");
    return std::make_shared<Adapter::GetPrefab>(
        [templates](const CollectionAvatarScrollCategoryModel& model) -> std::shared_ptr<const engine::scene::Prefab> {
          // The enum value is the template's position, so Trophy, 3, needs at least four
          // templates. The cast is unsigned: a negative value becomes huge and ends in the same
          // null result as one past the end.
          const auto type = static_cast<size_t>(model.Type);
          return type < templates->Templates.size() ? templates->Templates[type] : nullptr;
        });
  }).AsSingle();
  container.Bind<Adapter::IsPrefabRepresentation>().FromInstance(std::make_shared<Adapter::IsPrefabRepresentation>(
      [](AvatarContainerExposer& view, const CollectionAvatarScrollCategoryModel& model) {
        return view.CategoryType == model.Type;
      }));
  container.Bind<Adapter::UpdateItemView>().FromMethod([](const engine::di::InjectContext& context) {
    // The id has to match the one the loader was bound with above. The description is looked up at
    // each fill, so a text changed in between reaches the next row bound.
    auto loader = context.Resolve<AvatarSpriteLoader>("AvatarLoader");
    auto selection = context.Resolve<AvatarSelectionChannel>();
    auto localization = context.Resolve<::Localization::ILocalizationManager>();
    return std::make_shared<Adapter::UpdateItemView>(
        [loader, selection, localization](int, AvatarContainerExposer& row, const CollectionAvatarScrollCategoryModel& model,
                                          std::string selectedId, CancellationToken token) {
          return FillAvatarRow(row, model, std::move(selectedId), loader, selection,
                               localization->Get("Avatar_Collection_Zodiac_Description"), std::move(token));
        });
  }).AsSingle();
  container.Bind<CollectionAvatarController>()
      .FromMethod([](const engine::di::InjectContext& context) {
        auto list = context.Resolve<Adapter>("Menu/Profile/AvatarList");
        // Without a tween manager bump is not set here, and SetSelectedId then falls back to
        // setting the selected state directly.
        if (auto tweens = context.TryResolve<engine::tween::TweenManager>()) {
          list->bump = [tweens](ProfileAvatarItemExposer& item) { item.SelectBump(*tweens); };
        }
        return std::make_shared<CollectionAvatarController>(CollectionAvatarController::Dependencies{
            context.Resolve<GameCollections>(), list, context.Resolve<CollectionLocalizationService>()});
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Brovik::Multi::Collections
