#include "meta/rewards/animation/animation_rewards_installer.h"

#include <memory>

#include "engine/di/container.h"
#include "engine/io/asset_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/rewards/animation/animation_rewards.h"

namespace Lettora::Scripts::Runtime::Animations {

namespace {

/// One of the feature's loaders of packaged assets, under its id.
template <class Loader, class Assets>
void BindPackagedLoader(engine::di::Container& container, const char* id) {
  container.Bind<Loader>()
      .WithId(id)
      .FromMethod([](const engine::di::InjectContext& context) {
        auto& scenes = *context.Resolve<engine::scene::SceneManager>();
        return std::make_shared<Loader>(std::make_shared<Assets>(*context.Resolve<engine::io::IAssetLoader>(), scenes.Sprites()));
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace

void AnimationRewardsInstaller::InstallBindings(engine::di::Container& container) {
  Common::BindingExtensions::BindController<AnimationRewardsController>(container);
  BindPackagedLoader<SpriteLoader, Brovik::Common::Addressables::PackagedSprites>(container, "AnimationRewardsAvatarLoader");
  BindPackagedLoader<ObjectLoader, Brovik::Common::Addressables::PackagedPictureObjects>(container,
                                                                                        "AnimationRewardsObjectLoader");
}

}  // namespace Lettora::Scripts::Runtime::Animations
