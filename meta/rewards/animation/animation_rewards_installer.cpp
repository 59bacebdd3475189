/*
 * Puts the reward animation into the dependency container. The controller goes through the shared
 * controller binding, and one loader of avatar pictures is made by a factory under its own id, so
 * a consumer has to ask for it by that id.
 */
#include "meta/rewards/animation/animation_rewards_installer.h"

#include <memory>

#include "engine/di/container.h"
#include "engine/io/asset_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_manager.h"
#include "foundations/controllers/binding_extensions.h"
#include "meta/rewards/animation/animation_rewards.h"

namespace Lettora::Scripts::Runtime::Animations {

void AnimationRewardsInstaller::InstallBindings(engine::di::Container& container) {
  Common::BindingExtensions::BindController<AnimationRewardsController>(container);
  container.Bind<SpriteLoader>()
      .WithId("AnimationRewardsAvatarLoader")
      .FromMethod([](const engine::di::InjectContext& context) {
        // The scene manager and the asset loader must be resolvable when this factory runs,
        // because both results are dereferenced at once.
        auto& scenes = *context.Resolve<engine::scene::SceneManager>();
        return std::make_shared<SpriteLoader>(std::make_shared<Brovik::Common::Addressables::PackagedSprites>(
            *context.Resolve<engine::io::IAssetLoader>(), scenes.Sprites()));
      })
      .AsSingle()
      .NonLazy();
}

}  // namespace Lettora::Scripts::Runtime::Animations
