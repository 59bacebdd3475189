/*
 * Fills a recycled category row in two passes. A synchronous pass starts in the container's Init,
 * which cuts the avatars into lines of kPerLine; each line hands its views an id, a look and a
 * progress. An asynchronous pass, LoadAvatar, then fetches the picture for the id stored by the
 * first pass and copies it to the grey images, so Init has to come first. The look switches game
 * objects on and off while loading switches the image component, which lets the two change
 * independently.
 */
#include "meta/collections/avatar_views.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "engine/scene/tween_link.h"
#include "engine/tasks/observable_await.h"
#include "engine/tween/helpers.h"
#include "engine/tween/tween_manager.h"

namespace Brovik::Multi::Collections {

using engine::tasks::CancellationToken;
using engine::tasks::Task;

namespace {

void Show(engine::scene::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}
void Show(engine::scene::Component* component, bool active) {
  if (component) component->GetGameObject().SetActive(active);
}

// An id that GetCollectionItem cannot split into identifier and index counts as no trophy, so its
// picture is shown without shine.
bool IsTrophy(const std::string& avatarId) {
  std::string identifier;
  int32_t index = 0;
  if (!GetCollectionItem(avatarId, identifier, index)) return false;
  const auto& trophies = AvatarCategoryTypeHelper::TrophyIdentifiers();
  return std::find(trophies.begin(), trophies.end(), identifier) != trophies.end();
}

}  // namespace

void ProfilePictureContainerExposer::SetLoaded(bool loaded) {
  Show(Spinner, !loaded);
  // Enables the component rather than activating its object, because SetVisualState owns the
  // object's active flag; a finished load therefore does not reveal the coloured picture of a
  // locked avatar.
  if (SimpleAvatarImage) SimpleAvatarImage->SetEnabled(loaded);
}

void ProfilePictureContainerExposer::SetImage(engine::scene::SpriteRef sprite, bool isShiny) {
  if (SimpleAvatarImage) SimpleAvatarImage->SetSprite(std::move(sprite));
  Show(Shiny, isShiny);
  SetLoaded(true);
}

Task<> ProfilePictureContainerExposer::SetFallback(AvatarSpriteLoader& loader, CancellationToken token) {
  auto fallback = co_await loader.LoadAddressable(FallbackSprite, token);
  engine::scene::SpriteRef sprite;
  // On a failed load the sprite stays empty and is still passed to SetImage, which ends the
  // spinner.
  fallback.TryUnwrap(sprite);
  SetImage(std::move(sprite), false);
}

// The id is taken by value, so the coroutine keeps its own copy if a recycled view gets another
// AvatarIdAndSprite during the load. The loader is held by reference and must outlive the task.
Task<engine::scene::SpriteRef> ProfilePictureContainerExposer::LoadAddressableImageAsync(std::string avatarId,
                                                                                        AvatarSpriteLoader& loader,
                                                                                        CancellationToken token) {
  SetLoaded(false);
  auto loaded = co_await loader.LoadAddressable(avatarId, token);
  engine::scene::SpriteRef sprite;
  // A load that succeeds with an empty sprite also takes the fallback path.
  if (loaded.TryUnwrap(sprite) && sprite) {
    SetImage(sprite, IsTrophy(avatarId));
  } else {
    std::exception_ptr error;
    if (loaded.TryGetErr(error) && error) engine::core::Log::Exception(error);
    co_await SetFallback(loader, token);
  }
  // Reads the sprite back from the image because after a fallback the local one is still empty;
  // LoadAvatar needs the picture really shown for its grey copies.
  co_return SimpleAvatarImage ? SimpleAvatarImage->GetSprite() : sprite;
}

// With kCompletedProgress at -1, progress 2 gives Started, -1 Completed, and both 0 and -3
// NotStarted. Selected never comes from progress; it is set separately.
ProfileAvatarItemExposer::VisualState ProfileAvatarItemExposer::StateOfProgress(int32_t progress) {
  if (progress >= 1) return VisualState::Started;
  if (progress == kCompletedProgress) return VisualState::Completed;
  return VisualState::NotStarted;
}

void ProfileAvatarItemExposer::SetVisualState(VisualState state) {
  const bool notStarted = state == VisualState::NotStarted;
  const bool started = state == VisualState::Started;
  const bool owned = state == VisualState::Completed || state == VisualState::Selected;
  Show(LockImageRoot, notStarted);
  Show(grayScaleImageLocked, notStarted);
  Show(grayScaleImage, started);
  Show(ProgressBarRoot, notStarted || started);
  Show(CheckImageRoot, owned);
  if (PictureContainer) Show(PictureContainer->SimpleAvatarImage, owned);
  Show(SelectedCircle, state == VisualState::Selected);
  // Only a completed avatar that is not the current picture can be taken.
  if (Button) Button->SetInteractable(state == VisualState::Completed);
  State = state;
}

void ProfileAvatarItemExposer::SetValueProgress(int32_t progress, uint32_t target) {
  if (ProgressFill) {
    // Both operands are cast first, since dividing int32_t by uint32_t would turn a negative
    // progress into a huge unsigned value. 2 of 6 gives 0.33, 9 of 6 gives 1.5 and is clamped to
    // 1, and a zero target leaves the bar empty.
    const float ratio = target == 0 ? 0.0f : static_cast<float>(progress) / static_cast<float>(target);
    ProgressFill->SetFillAmount(std::clamp(ratio, 0.0f, 1.0f));
  }
  if (progressText) progressText->SetText(std::to_string(progress) + "/" + std::to_string(target));
}

// Completes on a single click, so a caller that wants further taps has to await it again.
Task<> ProfileAvatarItemExposer::OnClickAsync(CancellationToken token) {
  if (!Button) throw std::logic_error("the avatar item has no button");
  co_await engine::tasks::FirstValue(Button->OnClick(), std::move(token));
}

void ProfileAvatarItemExposer::SelectBump(engine::tween::TweenManager& tweens) {
  SetVisualState(VisualState::Selected);
  if (!SelectedCircle) return;
  engine::scene::Transform& circle = SelectedCircle->GetTransform();
  // Starts from normal size, so a bump that begins while an earlier one has the circle enlarged
  // does not inherit its scale.
  circle.SetLocalScale({1, 1, 1});
  engine::tween::Sequence bump = tweens.CreateSequence();
  bump.Append(engine::tween::Scale(tweens, circle, {1.2f, 1.2f, 1.2f}, 0.1));
  bump.Append(engine::tween::Scale(tweens, circle, {1, 1, 1}, 0.1));
  // Ties the sequence to the circle's lifetime through a weak pointer, which does not keep the
  // object alive.
  bump.SetLink(std::weak_ptr<const void>(SelectedCircle->SharedObject()));
  bump.Play();
}

Task<> ProfileAvatarItemExposer::LoadAvatar(AvatarSpriteLoader& loader, CancellationToken token) {
  if (!PictureContainer) co_return;
  engine::scene::SpriteRef shown = co_await PictureContainer->LoadAddressableImageAsync(AvatarIdAndSprite, loader, token);
  if (grayScaleImage) grayScaleImage->SetSprite(shown);
  if (grayScaleImageLocked) grayScaleImageLocked->SetSprite(shown);
}

bool ProfileAvatarRowExposer::Init(const std::vector<CollectionAvatarItemInfo>& items, CatergoryType categoryType) {
  // Runs over the longer of the two lists, so one loop both fills the needed places and hides the
  // leftovers of a recycled line.
  const size_t places = std::max(items.size(), ItemExposers.size());
  for (size_t i = 0; i < places; ++i) {
    ProfileAvatarItemExposer* view = i < ItemExposers.size() ? ItemExposers[i] : nullptr;
    if (i < items.size() && !view) {
      engine::core::Log::Error("Try to access avatar item " + std::to_string(i) + " for category type " +
                               std::to_string(static_cast<int32_t>(categoryType)) +
                               ": the line template has too few avatar places");
      return false;
    }
    if (i >= items.size()) {
      view->GetGameObject().SetActive(false);
      continue;
    }
    view->GetGameObject().SetActive(true);
    view->AvatarIdAndSprite = items[i].AvatarIdAndSprite;
    // Hides the picture of the avatar this view showed before, until the new load calls SetImage.
    if (view->PictureContainer) view->PictureContainer->SetLoaded(false);
    view->SetVisualState(ProfileAvatarItemExposer::StateOfProgress(items[i].Progress));
    view->SetValueProgress(items[i].Progress, items[i].Target);
  }
  return true;
}

void AvatarContainerExposer::Init(const std::vector<CollectionAvatarItemInfo>& items, const std::string& categoryName,
                                  CatergoryType categoryType) {
  if (title) title->SetText(categoryName);
  CategoryType = categoryType;
  // Clears the previous category's text, so SetDescription has to be called after Init.
  if (optionalDescription) optionalDescription->SetText("");
  // Rounds up: 9 avatars give (9 + 3) / 4 = 3 lines, and none give 0, which hides every line.
  const size_t lines = (items.size() + kPerLine - 1) / kPerLine;
  for (size_t b = 0; b < std::max(lines, avatarRowExposers.size()); ++b) {
    if (b >= lines) {
      avatarRowExposers[b]->GetGameObject().SetActive(false);
      continue;
    }
    if (b >= avatarRowExposers.size()) {
      engine::core::Log::Error("Try to access avatar row for : " + categoryName + " at " + std::to_string(b) +
                               ": the row template has too few avatar lines");
      return;
    }
    const auto first = items.begin() + static_cast<std::ptrdiff_t>(b * kPerLine);
    // The last line may be short: with 9 avatars, b = 2 covers indexes 8 up to min(9, 12) = 9, a
    // single avatar.
    const auto last = items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), (b + 1) * kPerLine));
    avatarRowExposers[b]->GetGameObject().SetActive(true);
    avatarRowExposers[b]->Init(std::vector<CollectionAvatarItemInfo>(first, last), categoryType);
  }
}

void AvatarContainerExposer::SetDescription(const std::string& description) {
  if (optionalDescription) optionalDescription->SetText(description);
}

ProfileAvatarItemExposer* AvatarContainerExposer::GetAvatarItemExposer(size_t index) const {
  const size_t line = index / kPerLine;
  const size_t place = index % kPerLine;
  if (line >= avatarRowExposers.size() || place >= avatarRowExposers[line]->ItemExposers.size()) return nullptr;
  return avatarRowExposers[line]->ItemExposers[place];
}

// Includes hidden places and lines, so the result can be longer than the list of avatars given to
// Init.
std::vector<ProfileAvatarItemExposer*> AvatarContainerExposer::Items() const {
  std::vector<ProfileAvatarItemExposer*> all;
  for (const ProfileAvatarRowExposer* row : avatarRowExposers) all.insert(all.end(), row->ItemExposers.begin(), row->ItemExposers.end());
  return all;
}

}  // namespace Brovik::Multi::Collections
