#pragma once
/// PlayableDirector: plays a TimelineAsset on scene objects. SignalReceiver:
/// the reactions to a timeline's signals.
///
/// Time is the director's own, advanced in the scene's Directors pass by the
/// frame's scaled delta (GameTime: a time scale of 100 plays 100× faster),
/// unscaled delta (UnscaledGameTime) or not at all (Manual), times Speed().
///
/// | frame | call / pass                    | what happens                             |
/// |-------|--------------------------------|------------------------------------------|
/// | N     | Play()                         | graph built (OnPlayableCreate, then      |
/// |       |                                | OnGraphStart); Played() emits at once    |
/// | N     | the next Directors pass (N, or | time += delta: clips play, process and   |
/// |       | N+1 when Play came after it)   | pause; markers crossed are sent          |
/// | end   | time reaches Duration()        | Hold: stays at the end, still playing;   |
/// |       |                                | Loop: wraps, sending the markers of both |
/// |       |                                | parts; None: the last frame is processed,|
/// |       |                                | then Stop: Stopped() emits               |
/// | any   | Pause() / Stop()               | at once: active clips pause; Stop ends   |
/// |       |                                | the graph (OnGraphStop, OnPlayableDestroy)|
/// |       |                                | and puts the time back to InitialTime()  |
///
/// Markers: each marker whose time lies in the stretch of time the pass
/// covered is sent once, in time order, after the clips of that stretch were
/// processed: a big step (time scale 100) sends all it crosses. The first
/// pass after Play includes its start time, so a marker at 0 is sent.
/// SetTime and Evaluate move the time without sending markers. A clip that a
/// single step jumps over entirely still plays, processes once at its end
/// and pauses, so clips that report arrivals or leave an end state do so at
/// any speed.
///
/// Calls made from inside a clip's callback that would end the graph (Stop,
/// Play of another asset, RebuildGraph) take effect when that evaluation ends.
/// Disabling the director (or deactivating its object) stops it.

#include <cstdint>
#include <functional>
#include <optional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/rx/types.h"
#include "engine/scene/scene.h"
#include "engine/scene/timeline.h"

namespace engine::scene {

enum class DirectorWrapMode { Hold = 0, Loop = 1, None = 2 };
enum class DirectorUpdateMode { DSPClock = 0, GameTime = 1, UnscaledGameTime = 2, Manual = 3 };
/// The engine's time kind an update mode counts (engine/core/time_kind.h); none
/// for Manual. The audio clock of DSPClock is frame time here.
inline std::optional<core::TimeKind> TimeKindOf(DirectorUpdateMode mode) {
  switch (mode) {
    case DirectorUpdateMode::GameTime: return core::TimeKind::Scaled;
    case DirectorUpdateMode::UnscaledGameTime:
    case DirectorUpdateMode::DSPClock: return core::TimeKind::Unscaled;
    case DirectorUpdateMode::Manual: return std::nullopt;
  }
  return std::nullopt;
}
enum class PlayState { Paused, Playing };

class PlayableOutput;

struct FrameData {
  double deltaTime = 0;  ///< director seconds this evaluation covers
  float weight = 1;      ///< the clip's weight (ease in and out)
  bool seek = false;     ///< an Evaluate or SetTime, not playback
  PlayableOutput* output = nullptr;
};

/// Receives notifications of a timeline (signals, a clip's pushes): a component
/// on the bound object of a track, on the director's object, or one added to an output.
class INotificationReceiver {
 public:
  virtual ~INotificationReceiver() = default;
  virtual void OnNotify(const Playable& origin, const INotification& notification) = 0;
};

/// One track's output: where its clips' notifications and its signals go.
class PlayableOutput {
 public:
  /// Adds a receiver component (it must implement INotificationReceiver).
  void AddNotificationReceiver(Component& receiver);
  /// Queues a notification; it is delivered after the current evaluation.
  void PushNotification(const Playable& origin, std::shared_ptr<const INotification> notification);

 private:
  friend class PlayableDirector;
  PlayableDirector* director_ = nullptr;
  int index_ = 0;
  std::vector<Ref<Component>> receivers_;
};

/// A clip's (or a mixer's) place in a playing graph, as its behaviour sees it.
class Playable {
 public:
  /// The clip's local time (may be past its duration when it pauses).
  double GetTime() const { return time_; }
  double GetPreviousTime() const { return previousTime_; }
  double GetDuration() const { return duration_; }
  /// Changes this clip's length in this graph (a nested director's clip takes the director's).
  void SetDuration(double seconds) { duration_ = seconds; }
  PlayState GetPlayState() const { return playing_ ? PlayState::Playing : PlayState::Paused; }
  PlayableDirector& GetDirector() const { return *director_; }
  /// The track's output.
  PlayableOutput& Output() const;
  /// For a track mixer: its clips, in track order, with their current weights.
  int GetInputCount() const { return static_cast<int>(inputs_.size()); }
  float GetInputWeight(int index) const;
  Playable* GetInput(int index) const;
  PlayableBehaviour* GetBehaviour() const { return behaviour_; }
  /// Resolves an exposed reference through the director.
  Object* Resolve(const ExposedReference& reference) const;

 private:
  friend class PlayableDirector;
  PlayableDirector* director_ = nullptr;
  PlayableBehaviour* behaviour_ = nullptr;
  int output_ = 0;
  double time_ = 0;
  double previousTime_ = 0;
  double duration_ = 0;
  float weight_ = 0;
  bool playing_ = false;
  std::vector<Playable*> inputs_;
};

class PlayableDirector : public TickedBehaviour {
 public:
  PlayableDirector();
  ~PlayableDirector() override;

  const std::shared_ptr<TimelineAsset>& GetPlayableAsset() const { return asset_; }
  /// Replaces the asset; a graph of the old one is stopped first.
  void SetPlayableAsset(std::shared_ptr<TimelineAsset> asset);
  void SetGenericBinding(const TrackAsset& track, Object* object);
  Object* GetGenericBinding(const TrackAsset& track) const;
  void SetReferenceValue(const std::string& name, Object* object);
  Object* GetReferenceValue(std::string_view name) const;

  double Time() const { return time_; }
  /// Jumps without sending markers; the next pass plays on from there.
  void SetTime(double seconds);
  double InitialTime() const { return initialTime_; }
  void SetInitialTime(double seconds) { initialTime_ = seconds; }
  double Duration() const;
  DirectorWrapMode ExtrapolationMode() const { return wrapMode_; }
  void SetExtrapolationMode(DirectorWrapMode mode) { wrapMode_ = mode; }
  DirectorUpdateMode TimeUpdateMode() const { return updateMode_; }
  void SetTimeUpdateMode(DirectorUpdateMode mode) { updateMode_ = mode; }
  bool PlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool value) { playOnAwake_ = value; }
  PlayState State() const { return state_; }

  void Play();
  void Play(std::shared_ptr<TimelineAsset> asset);
  void Play(std::shared_ptr<TimelineAsset> asset, DirectorWrapMode mode);
  void Pause();
  /// Play again after Pause.
  void Resume() { Play(); }
  void Stop();
  /// Builds the graph when needed and shows the current time once: active
  /// clips get PrepareFrame and ProcessFrame; nothing plays, no marker is sent.
  void Evaluate();
  /// Rebuilds the graph from the asset (a muting takes effect), keeping the
  /// time and the play state.
  void RebuildGraph();
  bool GraphValid() const { return graph_ != nullptr; }
  /// The speed of the graph's root: 1 for every new graph.
  double Speed() const { return speed_; }
  void SetSpeed(double speed) { speed_ = speed; }
  int OutputCount() const;
  PlayableOutput* GetOutput(int index);

  rx::Observable<PlayableDirector*> Played() const { return played_.AsObservable(); }
  rx::Observable<PlayableDirector*> Paused() const { return paused_.AsObservable(); }
  rx::Observable<PlayableDirector*> Stopped() const { return stopped_.AsObservable(); }
  /// Emits when the director stops being active and enabled (its object was
  /// deactivated or destroyed, or it was disabled), before its graph stops.
  rx::Observable<PlayableDirector*> Deactivated() const { return deactivated_.AsObservable(); }

  /// One pass of `seconds` of the director's time (the scene calls it each frame).
  void Advance(double seconds);
  /// Plays on to an absolute time (a parent timeline drives a nested one).
  void DriveTo(double time);

 protected:
  void Tick(const FrameTime& time) override;
  void EngineEnable() override;
  void EngineDisable() override;
  void EngineDestroy() override;

 private:
  friend class PlayableOutput;
  struct Graph;
  void BuildGraph();
  void DestroyGraph(bool stopCallbacks);
  void StartGraph();
  void EvaluateRange(double from, double to, bool playback, bool inclusiveFrom);
  void DeliverNotifications();
  void ApplyDeferred();
  void StopNow();

  std::shared_ptr<TimelineAsset> asset_;
  std::unique_ptr<Graph> graph_;
  std::map<const TrackAsset*, Ref<Object>> bindings_;
  std::map<std::string, Ref<Object>, std::less<>> references_;
  double time_ = 0;
  double initialTime_ = 0;
  double speed_ = 1;
  DirectorWrapMode wrapMode_ = DirectorWrapMode::Hold;
  DirectorUpdateMode updateMode_ = DirectorUpdateMode::GameTime;
  PlayState state_ = PlayState::Paused;
  bool playOnAwake_ = false;
  bool firstPass_ = false;
  int evaluating_ = 0;
  bool stopDeferred_ = false;
  bool rebuildDeferred_ = false;
  std::shared_ptr<TimelineAsset> assetDeferred_;
  bool assetChangeDeferred_ = false;
  struct Pending {
    int output;
    const Playable* origin;
    std::shared_ptr<const INotification> notification;
  };
  std::vector<Pending> notifications_;
  std::vector<Pending> delivering_;
  rx::Subject<PlayableDirector*> played_;
  rx::Subject<PlayableDirector*> paused_;
  rx::Subject<PlayableDirector*> stopped_;
  rx::Subject<PlayableDirector*> deactivated_;
};

/// Reacts to signals that reach its object: one reaction per signal asset,
/// a stream any number of subscribers can listen to.
class SignalReceiver : public Behaviour, public INotificationReceiver {
 public:
  /// The reaction to the signal (made on first use).
  rx::Observable<rx::Unit> OnSignal(const SignalAsset& signal);
  /// A permanent reaction written in the scene (it lives as long as the receiver).
  void AddReaction(const SignalAsset& signal, std::function<void()> reaction);
  /// Number of signals with a reaction.
  int Count() const { return static_cast<int>(reactions_.size()); }
  void OnNotify(const Playable& origin, const INotification& notification) override;

 private:
  struct Reaction {
    const SignalAsset* signal;
    std::unique_ptr<rx::Subject<rx::Unit>> subject;
    std::vector<std::function<void()>> fixed;
  };
  Reaction& Get(const SignalAsset& signal);
  std::vector<Reaction> reactions_;
};

}  // namespace engine::scene
