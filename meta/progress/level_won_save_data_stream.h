#pragma once
/// The shipped game's source of changed player saves: a level won, merged into
/// the latest save in the step the board records the level's last word, so the
/// win is on disk before the end-of-level animation plays. The end of the
/// level merges the same result again, which changes nothing.

#include <memory>
#include <tuple>

#include "engine/di/inject.h"
#include "engine/di/installer.h"
#include "engine/rx/select.h"
#include "engine/rx/where.h"
#include "engine/rx/with_latest_from.h"
#include "foundations/controllers/binding_extensions.h"
#include "foundations/streams/hot_streams.h"
#include "platform/config/level_configuration.h"
#include "shared/levels/level_flow_models.h"
#include "shared/saves/user_save_data_streams.h"
#include "shared/user/user_contracts.h"

namespace Lettora::Scripts::Runtime::User {

template <class TLevelConfigData, class TLevelResultData, class TLevelSaveData>
class LevelWonSaveDataStream final
    : public Common::AbstractHotStream<std::shared_ptr<::User::IUserSaveData<TLevelSaveData>>>,
      public ::User::IAdditionalSaveDataStream<TLevelSaveData> {
 public:
  using SavePtr = std::shared_ptr<::User::IUserSaveData<TLevelSaveData>>;
  using Won = ::Transitions::LevelWon<TLevelConfigData>;
  using Inject = engine::di::Deps<::Transitions::ILevelWonStream<TLevelConfigData>,
                                  ::Transitions::IGameService<TLevelConfigData, TLevelResultData>,
                                  ::Transitions::ISaveService<TLevelResultData, TLevelSaveData>,
                                  ::User::IUserSaveDataStream<TLevelSaveData>>;
  using Interfaces = engine::di::Interfaces<::User::IAdditionalSaveDataStream<TLevelSaveData>>;

  LevelWonSaveDataStream(std::shared_ptr<::Transitions::ILevelWonStream<TLevelConfigData>> won,
                         std::shared_ptr<::Transitions::IGameService<TLevelConfigData, TLevelResultData>> game,
                         std::shared_ptr<::Transitions::ISaveService<TLevelResultData, TLevelSaveData>> rules,
                         std::shared_ptr<::User::IUserSaveDataStream<TLevelSaveData>> saves)
      : won(std::move(won)), game(std::move(game)), rules(std::move(rules)), saves(std::move(saves)) {}

 protected:
  engine::rx::Observable<SavePtr> Describe() override {
    // Only classic levels count towards the player save; a win before the
    // save is loaded is dropped, as a finished level is.
    return won->AsObservable() | engine::rx::Where([](const Won& w) {
             return w.Level && w.Level->LevelType() == Common::LevelConfig::LevelType::Classic;
           }) |
           engine::rx::WithLatestFrom(saves->AsObservable()) |
           engine::rx::Select([this](const std::tuple<Won, SavePtr>& v) {
             return ::User::MergeFinishedLevel(*rules, game->ComputeGameResult(std::get<0>(v).Level), std::get<1>(v));
           });
  }

 private:
  std::shared_ptr<::Transitions::ILevelWonStream<TLevelConfigData>> won;
  std::shared_ptr<::Transitions::IGameService<TLevelConfigData, TLevelResultData>> game;
  std::shared_ptr<::Transitions::ISaveService<TLevelResultData, TLevelSaveData>> rules;
  std::shared_ptr<::User::IUserSaveDataStream<TLevelSaveData>> saves;
};

/// Binds the stream above in place of the sample's silent one.
template <class TLevelConfigData, class TLevelResultData, class TLevelSaveData>
class GameUserInstaller final : public engine::di::Installer {
 public:
  void InstallBindings(engine::di::Container& container) override {
    Common::BindingExtensions::BindStream<LevelWonSaveDataStream<TLevelConfigData, TLevelResultData, TLevelSaveData>>(
        container);
  }
};

}  // namespace Lettora::Scripts::Runtime::User
