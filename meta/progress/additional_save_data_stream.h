#pragma once
/// The game's own source of changed player saves, merged into the saves the
/// user library writes. The game changes the player save only through the end
/// of a level and the debug panel, so its source never produces anything:
/// nothing outside the level flow writes the player save through it.

#include <memory>

#include "shared/user/user_contracts.h"
#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/basic_sources.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/streams/hot_streams.h"

namespace Lettora::Scripts::Runtime::User {

/// Never emits, never completes, never fails.
template <class TLevelConfigData, class TLevelSaveData>
class AdditionalSaveDataStream final
    : public Common::AbstractHotStream<std::shared_ptr<::User::IUserSaveData<TLevelSaveData>>>,
      public ::User::IAdditionalSaveDataStream<TLevelSaveData> {
 public:
  using Interfaces = engine::di::Interfaces<::User::IAdditionalSaveDataStream<TLevelSaveData>>;

 protected:
  engine::rx::Observable<std::shared_ptr<::User::IUserSaveData<TLevelSaveData>>> Describe() override {
    return engine::rx::Never<std::shared_ptr<::User::IUserSaveData<TLevelSaveData>>>();
  }
};

/// Binds the stream above; installed after the other player-save bindings.
template <class TLevelConfigData, class TLevelSaveData>
class SampleGameUserInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    Common::BindingExtensions::BindStream<AdditionalSaveDataStream<TLevelConfigData, TLevelSaveData>>(container);
  }
};

}  // namespace Lettora::Scripts::Runtime::User
