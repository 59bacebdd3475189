#pragma once
/// The game's own pictures, by the manifest key of their sprite documents
/// (assets/sprites/…, drawn as vector pictures under assets/textures/…), and
/// the two ways a scene builder puts one on screen. The content check reads
/// every `…Sprite` constant here and fails when its key is not a sprite
/// document of the manifests. docs/look.md shows the set.

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/scene_builder.h"
#include "ui/widgets/images/panel_frames.h"

namespace Lettora::Scripts::Runtime::SceneDescription::Art {

inline constexpr std::string_view kCoinsIconSprite = "icons/coins";
inline constexpr std::string_view kStarsIconSprite = "icons/stars";
inline constexpr std::string_view kVideoIconSprite = "icons/video";
inline constexpr std::string_view kBoosterIconSprite = "icons/booster";
/// White, for a tint to colour (the rating popup's stars, lit or not).
inline constexpr std::string_view kRatingStarSprite = "icons/rating_star";
inline constexpr std::string_view kHintsIconSprite = "icons/hints";
inline constexpr std::string_view kSettingsIconSprite = "icons/settings";
inline constexpr std::string_view kHomeIconSprite = "icons/home";
inline constexpr std::string_view kShopIconSprite = "icons/shop";
inline constexpr std::string_view kDailyIconSprite = "icons/daily";
inline constexpr std::string_view kRankingIconSprite = "icons/ranking";
inline constexpr std::string_view kProfileIconSprite = "icons/profile";
inline constexpr std::string_view kSoundIconSprite = "icons/sound";
inline constexpr std::string_view kMusicIconSprite = "icons/music";
inline constexpr std::string_view kVibrationIconSprite = "icons/vibration";
inline constexpr std::string_view kLockIconSprite = "icons/lock";
inline constexpr std::string_view kLanguageIconSprite = "icons/language";
inline constexpr std::string_view kTileFaceSprite = "tiles/face";
inline constexpr std::string_view kCardFrameSprite = Misc::kPanelFrameSprite;
inline constexpr std::string_view kKnobSprite = "panels/knob";
inline constexpr std::string_view kCoinsRewardSprite = "rewards/coins";
inline constexpr std::string_view kStarsRewardSprite = "rewards/stars";
inline constexpr std::string_view kGiftRewardSprite = "rewards/gift";
inline constexpr std::string_view kChestRewardSprite = "rewards/chest";
inline constexpr std::string_view kThemeRewardSprite = "rewards/theme";
/// The shop's offer cards, by the catalogue's icon names (coins_1 to coins_3, box_1, box_2, noads).
inline constexpr std::string_view kShopCoinsSmallSprite = "shop/coins_small";
inline constexpr std::string_view kShopCoinsMediumSprite = "shop/coins_medium";
inline constexpr std::string_view kShopCoinsLargeSprite = "shop/coins_large";
inline constexpr std::string_view kShopPackSmallSprite = "shop/pack_small";
inline constexpr std::string_view kShopPackLargeSprite = "shop/pack_large";
inline constexpr std::string_view kShopNoAdsSprite = "shop/no_ads";
/// The home screen's menu button (where the options are) as the texts show it inline
/// (<sprite name="icon-options">).
inline constexpr std::string_view kOptionsInlineSprite = "icon-options";
/// The picture of a player without one of their own.
inline constexpr std::string_view kFallbackAvatarSprite = "avatars/fallback";

/// An image under `parent` that takes no touch and shows the picture `key`
/// once it has loaded; until then (and without packaged assets) a plain
/// rectangle of `fallback`.
engine::scene::Image& AddPicture(engine::scene::SceneBuilder& b, engine::scene::GameObject& parent, std::string name,
                                 const engine::scene::UiRect& rect, std::string_view key,
                                 engine::core::Color fallback = {1, 1, 1, 0});
/// The catalog's sprite of the picture `key`, read now from the packaged
/// assets, for a controller that puts it on an image itself; without the
/// assets, an empty sprite (the image's plain colour shows).
engine::scene::SpriteRef PictureAhead(engine::scene::SceneBuilder& b, std::string_view key);
/// Dresses every popup's and card's panel under `root` (a rounded shape in the
/// panel colour) in the framed panel picture, drawn over the shape, which
/// stays as the fallback.
void FramePanels(engine::scene::SceneBuilder& b, engine::scene::GameObject& root);
/// Loads the pictures the texts show inline, once for the whole scene.
void PreloadInlinePictures(engine::scene::SceneBuilder& b);
/// Puts the picture `key` on an image that already exists, unless something
/// else gives it a sprite first.
void ShowPicture(engine::scene::Image& image, std::string_view key);

}  // namespace Lettora::Scripts::Runtime::SceneDescription::Art
