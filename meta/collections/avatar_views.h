#pragma once
/// The views of a profile picture and of the avatar list: one picture with
/// its spinner, fallback and trophy shine; an avatar of the list with its
/// four looks, progress and click; a line of four avatars; a category row.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/graphic.h"
#include "engine/scene/selectable.h"
#include "engine/scene/sprite.h"
#include "engine/scene/text.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "meta/collections/avatar_collection.h"
#include "shared/addressables/addressable_loader.h"
#include "ui/lists/adapters/item_async_scroll_adapter.h"

namespace engine::tween {
class TweenManager;
}

namespace Brovik::Multi::Collections {

using AvatarSpriteLoader = Brovik::Common::Addressables::AddressableLoader<engine::scene::SpriteRef>;

/// One picture of a profile, by avatar id.
class ProfilePictureContainerExposer final : public engine::scene::Behaviour {
 public:
  engine::scene::Image* SimpleAvatarImage = nullptr;
  /// Shown while the picture loads.
  engine::scene::GameObject* Spinner = nullptr;
  /// The trophy avatars' shine.
  engine::scene::GameObject* Shiny = nullptr;
  /// The picture's key shown when a load fails.
  std::string FallbackSprite = "avatars/fallback";

  void SetLoaded(bool loaded);
  void SetImage(engine::scene::SpriteRef sprite, bool isShiny);
  /// The fallback, without shine; it is loaded itself, so a missing fallback leaves the image empty.
  engine::tasks::Task<> SetFallback(AvatarSpriteLoader& loader, engine::tasks::CancellationToken token);
  /// Loads and shows the picture of `avatarId` (its fallback on a failed load); gives the sprite shown.
  engine::tasks::Task<engine::scene::SpriteRef> LoadAddressableImageAsync(std::string avatarId, AvatarSpriteLoader& loader,
                                                                         engine::tasks::CancellationToken token);
};

/// What a row hands to one of its avatars.
struct CollectionAvatarItemInfo {
  std::string AvatarIdAndSprite;
  int32_t Progress = 0;
  uint32_t Target = 0;
};

class ProfileAvatarItemExposer final : public engine::scene::Behaviour {
 public:
  enum class VisualState : int32_t { NotStarted = 0, Started = 1, Completed = 2, Selected = 3 };
  /// Started from 1 fragment on, Completed at -1, NotStarted otherwise.
  static VisualState StateOfProgress(int32_t progress);

  ProfilePictureContainerExposer* PictureContainer = nullptr;
  engine::scene::GameObject* LockImageRoot = nullptr;
  engine::scene::Image* grayScaleImageLocked = nullptr;
  engine::scene::Image* grayScaleImage = nullptr;
  engine::scene::GameObject* ProgressBarRoot = nullptr;
  engine::scene::Image* ProgressFill = nullptr;
  engine::scene::Text* progressText = nullptr;
  engine::scene::GameObject* CheckImageRoot = nullptr;
  engine::scene::GameObject* SelectedCircle = nullptr;
  engine::scene::Button* Button = nullptr;
  std::string AvatarIdAndSprite;
  VisualState State = VisualState::NotStarted;

  void SetVisualState(VisualState state);
  /// The bar at progress / target (clamped to 0..1) and "progress/target".
  void SetValueProgress(int32_t progress, uint32_t target);
  engine::tasks::Task<> OnClickAsync(engine::tasks::CancellationToken token);
  /// Selected, with a short bump of the circle; a cancellation completes the bump.
  void SelectBump(engine::tween::TweenManager& tweens);
  /// The picture, then its grey copies for the started and locked looks.
  engine::tasks::Task<> LoadAvatar(AvatarSpriteLoader& loader, engine::tasks::CancellationToken token);
};

/// One line of at most four avatars.
class ProfileAvatarRowExposer final : public engine::scene::Behaviour {
 public:
  std::vector<ProfileAvatarItemExposer*> ItemExposers;
  /// False (with one log line) when the line has fewer places than items.
  bool Init(const std::vector<CollectionAvatarItemInfo>& items, CatergoryType categoryType);
};

/// One category of the avatar list.
class AvatarContainerExposer final : public engine::scene::Behaviour, public Brovik::UI::IGetRootRectTransform {
 public:
  static constexpr size_t kPerLine = 4;
  engine::scene::Text* title = nullptr;
  engine::scene::Text* optionalDescription = nullptr;
  std::vector<ProfileAvatarRowExposer*> avatarRowExposers;
  CatergoryType CategoryType = CatergoryType::Default;

  /// Shows ceil(n / 4) lines and hides the others; a row with too few lines logs it and shows those it has.
  void Init(const std::vector<CollectionAvatarItemInfo>& items, const std::string& categoryName, CatergoryType categoryType);
  void SetDescription(const std::string& description);
  /// Null past the row's places.
  ProfileAvatarItemExposer* GetAvatarItemExposer(size_t index) const;
  std::vector<ProfileAvatarItemExposer*> Items() const;
  engine::scene::RectTransform& RootRectTransform() override { return *GetRectTransform(); }
};

}  // namespace Brovik::Multi::Collections
