#pragma once
/// Timeline assets: a TimelineAsset holds tracks; a track holds clips (each a
/// PlayableAsset placed at a start time for a duration) and signal markers.
/// Assets are shared data: a PlayableDirector (director.h) builds a graph of
/// runtime behaviours from them and plays it. Muting a track changes the
/// asset and takes effect at the next graph build, for every director that
/// plays it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/fwd.h"

namespace engine::scene {

class Playable;
struct FrameData;

/// Something a timeline sends to receivers: a signal marker, or a
/// notification a clip pushes while it plays.
class INotification {
 public:
  virtual ~INotification() = default;
  virtual const std::string& Id() const = 0;
};

/// A named signal; receivers react to the asset itself (compared by identity).
class SignalAsset {
 public:
  explicit SignalAsset(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

/// A marker at a time that sends its signal when playback crosses it.
class SignalEmitter final : public INotification {
 public:
  SignalEmitter(double time, std::shared_ptr<const SignalAsset> signal, bool retroactive, bool emitOnce)
      : time_(time), signal_(std::move(signal)), retroactive_(retroactive), emitOnce_(emitOnce) {}
  const std::string& Id() const override { return signal_->Name(); }
  double Time() const { return time_; }
  const SignalAsset& Signal() const { return *signal_; }
  /// Sent on play when playback starts past it.
  bool Retroactive() const { return retroactive_; }
  /// Sent once per graph, not again on later loops.
  bool EmitOnce() const { return emitOnce_; }

 private:
  double time_;
  std::shared_ptr<const SignalAsset> signal_;
  bool retroactive_;
  bool emitOnce_;
};

/// What a clip's runtime behaviour hears. Each clip of each playing graph has
/// its own instance, made by the clip's asset when the graph is built.
///
/// Within one evaluation: clips that start being active get OnBehaviourPlay,
/// active clips get PrepareFrame then ProcessFrame (with the track's bound
/// object), clips that stop being active get OnBehaviourPause (with their
/// time past the end when the play head left them), then the track's mixer
/// gets its PrepareFrame and ProcessFrame.
class PlayableBehaviour {
 public:
  virtual ~PlayableBehaviour() = default;
  virtual void OnGraphStart(Playable&) {}
  virtual void OnGraphStop(Playable&) {}
  virtual void OnPlayableCreate(Playable&) {}
  virtual void OnPlayableDestroy(Playable&) {}
  virtual void OnBehaviourPlay(Playable&, const FrameData&) {}
  virtual void OnBehaviourPause(Playable&, const FrameData&) {}
  virtual void PrepareFrame(Playable&, const FrameData&) {}
  virtual void ProcessFrame(Playable&, const FrameData&, Object* /*playerData*/) {}
};

/// The stored settings of a clip; makes the clip's behaviour for each graph.
class PlayableAsset {
 public:
  virtual ~PlayableAsset() = default;
  virtual std::unique_ptr<PlayableBehaviour> CreateBehaviour(Playable& playable) = 0;
  /// The length a new clip of this asset gets.
  virtual double Duration() const { return 1; }
};

/// A clip asset made from a function (for clips without settings of their own).
class LambdaPlayableAsset final : public PlayableAsset {
 public:
  using Make = std::function<std::unique_ptr<PlayableBehaviour>(Playable&)>;
  explicit LambdaPlayableAsset(Make make) : make_(std::move(make)) {}
  std::unique_ptr<PlayableBehaviour> CreateBehaviour(Playable& playable) override { return make_(playable); }

 private:
  Make make_;
};

/// A name of a scene object that each director resolves for itself
/// (PlayableDirector::SetReferenceValue), so one asset serves many scenes.
struct ExposedReference {
  std::string name;
};

struct TimelineClip {
  double start = 0;
  double duration = 1;
  double clipIn = 0;     ///< time into the asset at the clip's start
  double easeIn = 0;     ///< seconds of rising weight at the start
  double easeOut = 0;    ///< seconds of falling weight at the end
  std::string displayName;
  std::shared_ptr<PlayableAsset> asset;
  double End() const { return start + duration; }
};

class TrackAsset {
 public:
  explicit TrackAsset(std::string name) : name_(std::move(name)) {}
  virtual ~TrackAsset() = default;
  TrackAsset(const TrackAsset&) = delete;
  TrackAsset& operator=(const TrackAsset&) = delete;

  const std::string& Name() const { return name_; }
  bool Muted() const { return muted_; }
  void SetMuted(bool muted) { muted_ = muted; }

  TimelineClip& AddClip(double start, double duration, std::shared_ptr<PlayableAsset> asset, std::string name = {});
  /// A signal marker; its receivers are on the track's bound object.
  void AddSignal(double time, std::shared_ptr<const SignalAsset> signal, bool retroactive = false, bool emitOnce = false);
  const std::vector<TimelineClip>& Clips() const { return clips_; }
  std::vector<TimelineClip>& Clips() { return clips_; }
  const std::vector<std::shared_ptr<const SignalEmitter>>& Markers() const { return markers_; }

  /// A behaviour that hears every frame with the clips as weighted inputs; none by default.
  virtual std::unique_ptr<PlayableBehaviour> CreateTrackMixer(Playable&) { return nullptr; }

 private:
  std::string name_;
  bool muted_ = false;
  std::vector<TimelineClip> clips_;
  std::vector<std::shared_ptr<const SignalEmitter>> markers_;
};

/// A track that holds other tracks and plays none of its own: its children
/// play as root tracks do, and muting the group mutes them all.
class GroupTrack final : public TrackAsset {
 public:
  using TrackAsset::TrackAsset;
  template <class T = TrackAsset, class... Args>
  T& AddChild(std::string name, Args&&... args) {
    auto track = std::make_shared<T>(std::move(name), std::forward<Args>(args)...);
    T& result = *track;
    children_.push_back(std::move(track));
    return result;
  }
  const std::vector<std::shared_ptr<TrackAsset>>& ChildTracks() const { return children_; }

 private:
  std::vector<std::shared_ptr<TrackAsset>> children_;
};

/// A clip that drives another director (a nested timeline) in step with its own.
class ControlPlayableAsset final : public PlayableAsset {
 public:
  explicit ControlPlayableAsset(ExposedReference source) : sourceGameObject(std::move(source)) {}
  std::unique_ptr<PlayableBehaviour> CreateBehaviour(Playable& playable) override;
  /// The object whose director the clip drives, resolved by the playing director.
  ExposedReference sourceGameObject;
};

class TimelineAsset {
 public:
  explicit TimelineAsset(std::string name) : name_(std::move(name)), markerTrack_(std::make_shared<TrackAsset>("Markers")) {}

  const std::string& Name() const { return name_; }
  /// Adds a root track of type T (TrackAsset or a derived track).
  template <class T = TrackAsset, class... Args>
  T& AddTrack(std::string name, Args&&... args) {
    auto track = std::make_shared<T>(std::move(name), std::forward<Args>(args)...);
    T& result = *track;
    tracks_.push_back(std::move(track));
    return result;
  }
  const std::vector<std::shared_ptr<TrackAsset>>& RootTracks() const { return tracks_; }
  /// Signals of the timeline itself; their receivers are on the director's object.
  TrackAsset& MarkerTrack() const { return *markerTrack_; }

  /// The fixed duration when set, else the end of the last clip or marker.
  double Duration() const;
  void SetFixedDuration(double seconds) { fixedDuration_ = seconds; }

 private:
  std::string name_;
  std::vector<std::shared_ptr<TrackAsset>> tracks_;
  std::shared_ptr<TrackAsset> markerTrack_;
  double fixedDuration_ = -1;
};

}  // namespace engine::scene
