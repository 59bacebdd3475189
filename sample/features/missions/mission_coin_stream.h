#pragma once
/// The arrivals of a collected mission reward's coins on the home screen's
/// counter, which the counter follows coin by coin.
#include "engine/rx/types.h"
#include "foundations/streams/observable_contract.h"

namespace SampleGame::Scripts::Missions {

/// One coin of a mission's reward reached the home screen's counter.
class IIncrementSoftCurrencyAnimationMissionStream : public virtual Common::IObservable<engine::rx::Unit> {};

}  // namespace SampleGame::Scripts::Missions
