// PlayableDirector: graph building, playback with the wrap modes, markers and
// notifications; SignalReceiver; timeline asset helpers; the control clip.
//
// Index:
//   1. timeline assets
//   2. graph building and ending
//   3. play, pause, stop, evaluate
//   4. playback passes and markers
//   5. notifications and signal receivers
//   6. control clips (nested directors)

#include "engine/scene/director.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/detail/guarded.h"
#include "engine/scene/game_object.h"

namespace engine::scene {

namespace {
// Turns a timeline asset into a graph of clip behaviours and track mixers, plays it against a
// clock, and sends the markers it crosses to receivers. Play builds and starts the graph. Tick
// goes through Advance, or an outside driver calls DriveTo, and both run EvaluateRange over a
// stretch of time, then DeliverNotifications, then ApplyDeferred. The counter evaluating_ is above
// zero while graph callbacks run; Stop, an asset change or a rebuild asked for then is only
// flagged, and ApplyDeferred carries it out once the counter is back at zero. Signal receivers
// react to delivered markers, and a control clip uses the same calls to drive a nested director.
constexpr std::string_view kTimelineTag = "Timeline";
}  // namespace

// --- 1. Timeline assets ---------------------------------------------------------------

TimelineClip& TrackAsset::AddClip(double start, double duration, std::shared_ptr<PlayableAsset> asset, std::string name) {
  // A built graph keeps pointers to the track's clips, so add clips before the graph is built, or
  // call RebuildGraph afterwards.
  TimelineClip clip;
  clip.start = start;
  clip.duration = duration;
  clip.asset = std::move(asset);
  clip.displayName = std::move(name);
  clips_.push_back(std::move(clip));
  return clips_.back();
}

void TrackAsset::AddSignal(double time, std::shared_ptr<const SignalAsset> signal, bool retroactive, bool emitOnce) {
  auto marker = std::make_shared<const SignalEmitter>(time, std::move(signal), retroactive, emitOnce);
  // upper_bound keeps the list sorted by time and puts a new marker after those with an equal
  // time, so markers at the same moment are sent in the order they were added. The graph's emitted
  // flags go by position in this list and are sized when it is built, so markers belong here
  // before that.
  auto at = std::upper_bound(markers_.begin(), markers_.end(), time,
                             [](double t, const std::shared_ptr<const SignalEmitter>& m) { return t < m->Time(); });
  markers_.insert(at, std::move(marker));
}

double TimelineAsset::Duration() const {
  // Zero counts as a fixed length too; only a negative value asks for the computed one.
  if (fixedDuration_ >= 0) return fixedDuration_;
  double end = 0;
  // The latest clip end or marker wins: a clip from 1 to 3 and a marker at 4 give 4. Muted tracks
  // count as well, although BuildGraph leaves them out, so muting a track does not shorten the
  // timeline.
  const auto visit = [&end](const auto& self, const TrackAsset& track) -> void {
    for (const TimelineClip& clip : track.Clips()) end = std::max(end, clip.End());
    for (const auto& marker : track.Markers()) end = std::max(end, marker->Time());
    if (const auto* group = dynamic_cast<const GroupTrack*>(&track)) {
      for (const auto& child : group->ChildTracks()) self(self, *child);
    }
  };
  for (const auto& track : tracks_) visit(visit, *track);
  visit(visit, *markerTrack_);
  return end;
}

// --- 2. Graph building and ending -----------------------------------------------------

struct PlayableDirector::Graph {
  // Pairs a clip of the asset with its runtime state. The behaviour stays null when the clip has
  // no asset or its factory threw; the clip is still timed and weighted for the mixer.
  struct ClipNode {
    const TimelineClip* clip = nullptr;
    std::unique_ptr<PlayableBehaviour> behaviour;
    Playable playable;
  };
  struct TrackNode {
    const TrackAsset* track = nullptr;
    bool markerTrack = false;
    std::vector<ClipNode> clips;
    std::unique_ptr<PlayableBehaviour> mixer;
    Playable mixerPlayable;
    // One flag per marker, in the track's marker order: 1 once sent, back to 0 when the marker may
    // be sent again.
    std::vector<uint8_t> emitted;
  };
  std::vector<TrackNode> tracks;  ///< index = output index
  std::vector<PlayableOutput> outputs;
  bool started = false;

  template <class F>
  void ForEachBehaviour(F&& visit) {
    // A track's clips come before its mixer, and tracks go in output order, for each lifecycle
    // callback sent through here.
    for (TrackNode& track : tracks) {
      for (ClipNode& clip : track.clips) {
        if (clip.behaviour) visit(*clip.behaviour, clip.playable);
      }
      if (track.mixer) visit(*track.mixer, track.mixerPlayable);
    }
  }
};

PlayableDirector::PlayableDirector() : TickedBehaviour(TickGroup::Directors) {}

PlayableDirector::~PlayableDirector() = default;

// Builds the nodes without starting them. Callers make sure no graph exists, since replacing one
// here would skip its stop and destroy callbacks.
void PlayableDirector::BuildGraph() {
  if (!asset_) return;
  graph_ = std::make_unique<Graph>();
  speed_ = 1;
  std::vector<const TrackAsset*> tracks;
  const auto collect = [&tracks](const auto& self, const TrackAsset& track) -> void {
    if (track.Muted()) return;
    // A group adds only its children; a muted group drops its whole subtree, because the check
    // above comes first.
    if (const auto* group = dynamic_cast<const GroupTrack*>(&track)) {
      for (const auto& child : group->ChildTracks()) self(self, *child);
      return;
    }
    tracks.push_back(&track);
  };
  for (const auto& track : asset_->RootTracks()) collect(collect, *track);
  // The marker track goes last and is added even when there are no others; the markerTrack flag
  // below relies on that position.
  tracks.push_back(&asset_->MarkerTrack());
  // Reserved so the nodes never move: behaviours and queued notifications refer to playables
  // stored inside them.
  graph_->tracks.reserve(tracks.size());
  graph_->outputs.resize(tracks.size());
  for (size_t i = 0; i < tracks.size(); ++i) {
    const TrackAsset& asset = *tracks[i];
    graph_->outputs[i].director_ = this;
    graph_->outputs[i].index_ = static_cast<int>(i);
    Graph::TrackNode& node = graph_->tracks.emplace_back();
    node.track = &asset;
    node.markerTrack = i + 1 == tracks.size();
    node.emitted.assign(asset.Markers().size(), 0);
    // Reserved first: the mixer's inputs point into this vector.
    node.clips.reserve(asset.Clips().size());
    for (const TimelineClip& clip : asset.Clips()) {
      Graph::ClipNode& clipNode = node.clips.emplace_back();
      clipNode.clip = &clip;
      clipNode.playable.director_ = this;
      clipNode.playable.output_ = static_cast<int>(i);
      clipNode.playable.duration_ = clip.duration;
      if (clip.asset) {
        // A throwing factory is logged and leaves this behaviour null, and the rest of the graph
        // is still built.
        detail::Guarded(kTimelineTag, [&] { clipNode.behaviour = clip.asset->CreateBehaviour(clipNode.playable); });
      }
      clipNode.playable.behaviour_ = clipNode.behaviour.get();
    }
    node.mixerPlayable.director_ = this;
    node.mixerPlayable.output_ = static_cast<int>(i);
    node.mixerPlayable.duration_ = asset_->Duration();
    // The mixer's inputs are in clip order, so input i is clip i of the track. They are filled
    // before the mixer is created, so its factory can already see them.
    for (Graph::ClipNode& clipNode : node.clips) node.mixerPlayable.inputs_.push_back(&clipNode.playable);
    detail::Guarded(kTimelineTag, [&] { node.mixer = const_cast<TrackAsset&>(asset).CreateTrackMixer(node.mixerPlayable); });
    node.mixerPlayable.behaviour_ = node.mixer.get();
  }
  // Creation callbacks run only after all nodes exist. The raised counter keeps a Stop or rebuild
  // asked for in one of them from freeing the graph under the loop.
  ++evaluating_;
  graph_->ForEachBehaviour([](PlayableBehaviour& b, Playable& p) { detail::Guarded(kTimelineTag, [&] { b.OnPlayableCreate(p); }); });
  --evaluating_;
}

void PlayableDirector::StartGraph() {
  // OnGraphStart goes out once per graph; playing again after a pause finds the flag set and does
  // nothing here.
  if (!graph_ || graph_->started) return;
  graph_->started = true;
  ++evaluating_;
  graph_->ForEachBehaviour([](PlayableBehaviour& b, Playable& p) { detail::Guarded(kTimelineTag, [&] { b.OnGraphStart(p); }); });
  --evaluating_;
}

// Callback order is pause for the clips still playing, then OnGraphStop if the graph was started,
// then OnPlayableDestroy. A graph that was only evaluated never started, so it gets no
// OnGraphStop.
void PlayableDirector::DestroyGraph(bool stopCallbacks) {
  if (!graph_) return;
  ++evaluating_;
  if (stopCallbacks) {
    for (Graph::TrackNode& node : graph_->tracks) {
      for (Graph::ClipNode& clip : node.clips) {
        if (!clip.playable.playing_) continue;
        // Cleared before the callback, so the clip already reads as not playing inside it.
        clip.playable.playing_ = false;
        FrameData data;
        data.output = &graph_->outputs[static_cast<size_t>(clip.playable.output_)];
        if (clip.behaviour) detail::Guarded(kTimelineTag, [&] { clip.behaviour->OnBehaviourPause(clip.playable, data); });
      }
    }
    if (graph_->started) {
      graph_->ForEachBehaviour([](PlayableBehaviour& b, Playable& p) { detail::Guarded(kTimelineTag, [&] { b.OnGraphStop(p); }); });
    }
  }
  graph_->ForEachBehaviour([](PlayableBehaviour& b, Playable& p) { detail::Guarded(kTimelineTag, [&] { b.OnPlayableDestroy(p); }); });
  --evaluating_;
  // Queued notifications point at playables inside the graph, so they must go before it does.
  notifications_.clear();
  graph_.reset();
}

// Swaps in a fresh graph but keeps time_ and the play state. Clips that were playing are paused,
// and the new marker flags start clear, even for markers sent once per graph. With no graph yet,
// one is built but not started.
void PlayableDirector::RebuildGraph() {
  if (evaluating_ > 0) {
    rebuildDeferred_ = true;
    return;
  }
  if (!asset_) return;
  const bool started = graph_ && graph_->started;
  DestroyGraph(true);
  BuildGraph();
  if (started) StartGraph();
}

int PlayableDirector::OutputCount() const { return graph_ ? static_cast<int>(graph_->outputs.size()) : 0; }

// The pointer belongs to the graph and is invalid after a stop or rebuild; fetch it again then.
PlayableOutput* PlayableDirector::GetOutput(int index) {
  if (!graph_ || index < 0 || index >= OutputCount()) return nullptr;
  return &graph_->outputs[static_cast<size_t>(index)];
}

// --- 3. Play, pause, stop, evaluate ---------------------------------------------------

void PlayableDirector::SetPlayableAsset(std::shared_ptr<TimelineAsset> asset) {
  if (asset == asset_) return;
  if (evaluating_ > 0) {
    // The last request made during an evaluation wins.
    assetDeferred_ = std::move(asset);
    assetChangeDeferred_ = true;
    return;
  }
  // Stops before the swap, because the nodes point at clips and tracks owned by the old asset and
  // the stop callbacks still use them. This also puts the time back to initialTime_; without a
  // graph the time is left alone.
  if (graph_) StopNow();
  asset_ = std::move(asset);
}

// Bindings go by the track's address and are looked up in every pass, so a change takes effect at
// the next one without a rebuild. A destroyed target reads as null.
void PlayableDirector::SetGenericBinding(const TrackAsset& track, Object* object) { bindings_[&track] = Ref<Object>(object); }

Object* PlayableDirector::GetGenericBinding(const TrackAsset& track) const {
  auto it = bindings_.find(&track);
  return it == bindings_.end() ? nullptr : it->second.Get();
}

// Control clips look their reference up when the graph is created, so set it before that or
// rebuild.
void PlayableDirector::SetReferenceValue(const std::string& name, Object* object) { references_[name] = Ref<Object>(object); }

Object* PlayableDirector::GetReferenceValue(std::string_view name) const {
  auto it = references_.find(name);
  return it == references_.end() ? nullptr : it->second.Get();
}

double PlayableDirector::Duration() const { return asset_ ? asset_->Duration() : 0; }

// Only moves the clock: nothing is evaluated and markers jumped over are not sent. During Advance
// or DriveTo, a value set from a clip callback is overwritten when the pass stores its own end
// time.
void PlayableDirector::SetTime(double seconds) { time_ = seconds; }

void PlayableDirector::Play() {
  if (!asset_) {
    core::Log::Warning("PlayableDirector on '" + Name() + "': Play without a timeline asset", kTimelineTag);
    return;
  }
  if (state_ == PlayState::Playing) return;
  if (!graph_) BuildGraph();
  StartGraph();
  state_ = PlayState::Playing;
  // Makes the first pass include its start time, so a marker exactly at time_ is sent. After that
  // a pass excludes its start, which the previous pass already covered.
  firstPass_ = true;
  // Retroactive markers behind the start are sent at the first pass.
  for (Graph::TrackNode& node : graph_->tracks) {
    const auto& markers = node.track->Markers();
    for (size_t i = 0; i < markers.size(); ++i) {
      // Strictly before the start: playing from 5 queues a retroactive marker at 3, while one at
      // exactly 5 is left to the inclusive first pass, so it is not queued twice.
      if (markers[i]->Retroactive() && markers[i]->Time() < time_ && !node.emitted[i]) {
        node.emitted[i] = 1;
        notifications_.push_back({static_cast<int>(&node - graph_->tracks.data()), &node.mixerPlayable, markers[i]});
      }
    }
  }
  played_.OnNext(this);
}

void PlayableDirector::Play(std::shared_ptr<TimelineAsset> asset) {
  if (asset != asset_) {
    // SetPlayableAsset would only be deferred here, and the Play below would then act on the old
    // asset.
    if (evaluating_ > 0) {
      core::Log::Error("PlayableDirector on '" + Name() + "': a new asset cannot start from inside its own evaluation",
                       kTimelineTag);
      return;
    }
    SetPlayableAsset(std::move(asset));
  }
  Play();
}

void PlayableDirector::Play(std::shared_ptr<TimelineAsset> asset, DirectorWrapMode mode) {
  wrapMode_ = mode;
  Play(std::move(asset));
}

// Keeps the graph and the time, so Play resumes from here. Unlike Stop it takes effect at once,
// even inside an evaluation, which is why Advance checks the state again between loops.
void PlayableDirector::Pause() {
  if (state_ != PlayState::Playing) return;
  state_ = PlayState::Paused;
  if (graph_) {
    ++evaluating_;
    for (Graph::TrackNode& node : graph_->tracks) {
      for (Graph::ClipNode& clip : node.clips) {
        if (!clip.playable.playing_) continue;
        // With the flag cleared, the clip gets OnBehaviourPlay again in the first pass after
        // resuming.
        clip.playable.playing_ = false;
        FrameData data;
        data.output = &graph_->outputs[static_cast<size_t>(clip.playable.output_)];
        if (clip.behaviour) detail::Guarded(kTimelineTag, [&] { clip.behaviour->OnBehaviourPause(clip.playable, data); });
      }
    }
    --evaluating_;
  }
  paused_.OnNext(this);
  ApplyDeferred();
}

void PlayableDirector::Stop() {
  if (evaluating_ > 0) {
    stopDeferred_ = true;
    return;
  }
  StopNow();
}

void PlayableDirector::StopNow() {
  // A paused director, or one that was only evaluated, still has a graph and is stopped too. With
  // no graph and not playing, nothing happens and stopped_ stays silent.
  if (!graph_ && state_ != PlayState::Playing) return;
  DestroyGraph(true);
  state_ = PlayState::Paused;
  time_ = initialTime_;
  // Sent last, when the graph is gone and the time is reset, so a subscriber may call Play again.
  stopped_.OnNext(this);
}

void PlayableDirector::Evaluate() {
  if (!asset_) return;
  if (!graph_) BuildGraph();
  // An empty range with playback off shows the current time as a seek: no OnBehaviourPlay and no
  // crossed markers. The delivery below is for notifications that behaviours push themselves.
  EvaluateRange(time_, time_, false, false);
  DeliverNotifications();
  ApplyDeferred();
}

// Stop comes first, then the asset change, then the rebuild, so a rebuild uses the new asset. Each
// flag is cleared before its action, so a request made by callbacks within that action is not
// lost.
void PlayableDirector::ApplyDeferred() {
  if (evaluating_ > 0) return;
  if (stopDeferred_) {
    stopDeferred_ = false;
    StopNow();
  }
  if (assetChangeDeferred_) {
    assetChangeDeferred_ = false;
    SetPlayableAsset(std::move(assetDeferred_));
  }
  if (rebuildDeferred_) {
    rebuildDeferred_ = false;
    RebuildGraph();
  }
}

// --- 4. Playback passes and markers ---------------------------------------------------

void PlayableDirector::Tick(const FrameTime& time) {
  // An update mode for which TimeKindOf gives nothing is not advanced here; such a director moves
  // only when something else drives it.
  if (const auto kind = TimeKindOf(updateMode_)) Advance(time.Delta(*kind));
}

void PlayableDirector::Advance(double seconds) {
  if (state_ != PlayState::Playing || !graph_) return;
  const double duration = Duration();
  double from = time_;
  double to = from + seconds * speed_;
  bool inclusive = firstPass_;
  firstPass_ = false;
  switch (wrapMode_) {
    case DirectorWrapMode::Hold:
      // Snapping to the end keeps the director playing there: with length 5, a step from 4.99 to
      // 5.01 ends at 5, and later passes run from 5 to 5 with a delta of zero.
      if (to >= duration - detail::kPlaybackTolerance) to = duration;
      EvaluateRange(from, to, true, inclusive);
      time_ = to;
      break;
    case DirectorWrapMode::Loop: {
      // Each wrap plays the end of one loop, pauses its clips, then starts the next.
      for (int guard = 0; duration > 0 && to >= duration - detail::kPlaybackTolerance && guard < 100000; ++guard) {
        EvaluateRange(from, duration, true, inclusive);
        time_ = duration;
        // Markers at the end arrive before the next loop begins, and a receiver that stops or
        // pauses here drops the rest of the step.
        DeliverNotifications();
        if (stopDeferred_ || state_ != PlayState::Playing || !graph_) break;
        ++evaluating_;
        for (Graph::TrackNode& node : graph_->tracks) {
          for (size_t i = 0; i < node.track->Markers().size(); ++i) {
            // Re-armed for the next loop; markers sent once per graph keep their flag.
            if (!node.track->Markers()[i]->EmitOnce()) node.emitted[i] = 0;
          }
          for (Graph::ClipNode& clip : node.clips) {
            if (!clip.playable.playing_) continue;
            // Clips still active at the end are paused so that they get OnBehaviourPlay again in
            // the next loop.
            clip.playable.playing_ = false;
            FrameData data;
            data.output = &graph_->outputs[static_cast<size_t>(clip.playable.output_)];
            if (clip.behaviour) detail::Guarded(kTimelineTag, [&] { clip.behaviour->OnBehaviourPause(clip.playable, data); });
          }
        }
        --evaluating_;
        from = 0;
        to -= duration;
        inclusive = true;
      }
      if (!stopDeferred_ && state_ == PlayState::Playing && graph_) {
        EvaluateRange(from, to, true, inclusive);
        time_ = to;
      }
      break;
    }
    case DirectorWrapMode::None:
      if (to >= duration - detail::kPlaybackTolerance) {
        EvaluateRange(from, duration, true, inclusive);
        time_ = duration;
        DeliverNotifications();
        if (evaluating_ == 0) {
          // Cleared because the stop happens right here. Left set, it would make ApplyDeferred
          // below stop a playback that a stopped_ subscriber has just started.
          stopDeferred_ = false;
          StopNow();
        } else {
          stopDeferred_ = true;
        }
      } else {
        EvaluateRange(from, to, true, inclusive);
        time_ = to;
      }
      break;
  }
  DeliverNotifications();
  ApplyDeferred();
}

// Moves to an absolute time given by the caller. Wrap modes and speed_ are not applied, so
// reaching the end does not stop the director. It does nothing unless the director is playing.
void PlayableDirector::DriveTo(double time) {
  if (state_ != PlayState::Playing || !graph_) return;
  const double to = std::clamp(time, 0.0, Duration());
  const bool inclusive = firstPass_;
  firstPass_ = false;
  EvaluateRange(time_, to, true, inclusive);
  time_ = to;
  DeliverNotifications();
  ApplyDeferred();
}

// Ranges cover from to to, but clips are sampled only at to. With playback false this is a seek:
// active clips are prepared and processed, but none is started and no marker is sent.
void PlayableDirector::EvaluateRange(double from, double to, bool playback, bool inclusiveFrom) {
  if (!graph_) return;
  ++evaluating_;
  const double duration = Duration();
  for (size_t t = 0; t < graph_->tracks.size(); ++t) {
    Graph::TrackNode& node = graph_->tracks[t];
    Object* binding = GetGenericBinding(*node.track);
    PlayableOutput* output = &graph_->outputs[t];
    for (Graph::ClipNode& clip : node.clips) {
      Playable& p = clip.playable;
      PlayableBehaviour* b = clip.behaviour.get();
      const double start = clip.clip->start;
      const double end = start + p.duration_;
      // Time within the clip's content: start 2, clipIn 0.5 and to 3 give 1.5.
      const double local = to - start + clip.clip->clipIn;
      // A clip that ends with the timeline stays active at its end (Hold shows its last frame).
      const bool active = to >= start && (to < end || (to <= end && end >= duration - 1e-9));
      p.previousTime_ = p.time_;
      FrameData data;
      data.deltaTime = to - from;
      data.seek = !playback;
      data.output = output;
      // A clip that lies wholly inside one step would otherwise never be seen: for a clip from
      // 1.00 to 1.01 and a step from 0.99 to 1.02, it is played, processed once at its end with
      // weight 1, and paused in this pass.
      if (playback && !active && !p.playing_ && from < start && to >= end && end > start) {
        p.time_ = p.duration_ + clip.clip->clipIn;
        p.weight_ = 1;
        p.playing_ = true;
        if (b) {
          detail::Guarded(kTimelineTag, [&] { b->OnBehaviourPlay(p, data); });
          detail::Guarded(kTimelineTag, [&] { b->PrepareFrame(p, data); });
          detail::Guarded(kTimelineTag, [&] { b->ProcessFrame(p, data, binding); });
        }
        // The pause callback sees the real local time, which lies past the clip's end.
        p.time_ = local;
        p.playing_ = false;
        p.weight_ = 0;
        if (b) detail::Guarded(kTimelineTag, [&] { b->OnBehaviourPause(p, data); });
        continue;
      }
      p.time_ = local;
      float weight = active ? 1.0f : 0.0f;
      // Linear ramps, the lower one winning: 0.1 s into an easeIn of 0.5 gives 0.2, and 0.25 s
      // before the end with an easeOut of 1 gives 0.25.
      if (active && clip.clip->easeIn > 0) weight = std::min(weight, static_cast<float>((to - start) / clip.clip->easeIn));
      if (active && clip.clip->easeOut > 0) weight = std::min(weight, static_cast<float>((end - to) / clip.clip->easeOut));
      p.weight_ = std::clamp(weight, 0.0f, 1.0f);
      data.weight = p.weight_;
      if (active) {
        // Set only in playback, so a seek into a clip does not start it, while a seek out of a
        // playing clip below does pause it.
        if (playback && !p.playing_) {
          p.playing_ = true;
          if (b) detail::Guarded(kTimelineTag, [&] { b->OnBehaviourPlay(p, data); });
        }
        if (b) {
          detail::Guarded(kTimelineTag, [&] { b->PrepareFrame(p, data); });
          detail::Guarded(kTimelineTag, [&] { b->ProcessFrame(p, data, binding); });
        }
      } else if (p.playing_) {
        p.playing_ = false;
        if (b) detail::Guarded(kTimelineTag, [&] { b->OnBehaviourPause(p, data); });
      }
    }
    // Runs after the track's clips, so the input times and weights it reads belong to this pass.
    // It runs even when all inputs have weight 0, and its time is the timeline's, not a clip's.
    if (node.mixer) {
      node.mixerPlayable.previousTime_ = node.mixerPlayable.time_;
      node.mixerPlayable.time_ = to;
      node.mixerPlayable.playing_ = state_ == PlayState::Playing;
      FrameData data;
      data.deltaTime = to - from;
      data.seek = !playback;
      data.output = output;
      detail::Guarded(kTimelineTag, [&] { node.mixer->PrepareFrame(node.mixerPlayable, data); });
      detail::Guarded(kTimelineTag, [&] { node.mixer->ProcessFrame(node.mixerPlayable, data, binding); });
    }
    if (!playback) continue;
    const auto& markers = node.track->Markers();
    for (size_t i = 0; i < markers.size(); ++i) {
      const double at = markers[i]->Time();
      // The tolerance can send a marker a hair early: one at 2.0000000005 is sent by a pass ending
      // at 2, and the next pass from 2 crosses it again. The emitted flag stops that second
      // sending.
      const bool crossed = (inclusiveFrom ? at >= from : at > from) && at <= to + detail::kPlaybackTolerance;
      if (!crossed || node.emitted[i]) continue;
      node.emitted[i] = 1;
      notifications_.push_back({static_cast<int>(t), &node.mixerPlayable, markers[i]});
    }
  }
  if (playback) {
    // Markers re-arm for a later pass unless they are sent once per graph.
    for (Graph::TrackNode& node : graph_->tracks) {
      const auto& markers = node.track->Markers();
      for (size_t i = 0; i < markers.size(); ++i) {
        // Both ends must lie past the marker before its flag clears. A marker at 2 sent by a pass
        // ending at 2 keeps it, so pausing there and resuming does not send it twice.
        if (!markers[i]->EmitOnce() && node.emitted[i] && markers[i]->Time() < std::min(from, to)) node.emitted[i] = 0;
      }
    }
  }
  --evaluating_;
}

// --- 5. Notifications and signal receivers --------------------------------------------

void PlayableOutput::AddNotificationReceiver(Component& receiver) {
  // Checked here so that a wrong component is reported when it is added instead of being silently
  // passed over at delivery.
  if (!dynamic_cast<INotificationReceiver*>(&receiver)) {
    core::Log::Error("AddNotificationReceiver: '" + receiver.Name() + "' does not receive notifications", kTimelineTag);
    return;
  }
  for (const auto& existing : receivers_) {
    if (existing.Get() == &receiver) return;
  }
  receivers_.emplace_back(&receiver);
}

// Only queues; receivers hear of it at the next DeliverNotifications. The origin is held by
// address, so it must live until then, as a playable of the current graph does.
void PlayableOutput::PushNotification(const Playable& origin, std::shared_ptr<const INotification> notification) {
  if (!director_ || !notification) return;
  director_->notifications_.push_back({index_, &origin, std::move(notification)});
}

// Usable only while the graph exists, which includes the factory calls in BuildGraph, since the
// outputs are set up before them.
PlayableOutput& Playable::Output() const { return *director_->GetOutput(output_); }

float Playable::GetInputWeight(int index) const {
  return index >= 0 && index < GetInputCount() ? inputs_[static_cast<size_t>(index)]->weight_ : 0;
}

Playable* Playable::GetInput(int index) const {
  return index >= 0 && index < GetInputCount() ? inputs_[static_cast<size_t>(index)] : nullptr;
}

Object* Playable::Resolve(const ExposedReference& reference) const { return director_->GetReferenceValue(reference.name); }

void PlayableDirector::DeliverNotifications() {
  if (notifications_.empty() || !graph_) return;
  ++evaluating_;
  delivering_.clear();
  // Whatever receivers push during delivery goes into the emptied notifications_ and waits for a
  // later call, so the list being walked does not grow.
  delivering_.swap(notifications_);
  for (const Pending& pending : delivering_) {
    const size_t index = static_cast<size_t>(pending.output);
    if (!graph_ || index >= graph_->tracks.size()) break;
    PlayableOutput& output = graph_->outputs[index];
    const Graph::TrackNode& node = graph_->tracks[index];
    // Receivers: those added to the output, then those on the track's bound
    // object (the director's own object for the timeline's markers).
    GameObject* target = nullptr;
    if (node.markerTrack) {
      target = &GetGameObject();
    } else if (Object* bound = GetGenericBinding(*node.track)) {
      if (auto* object = dynamic_cast<GameObject*>(bound)) target = object;
      if (auto* component = dynamic_cast<Component*>(bound)) target = &component->GetGameObject();
    }
    auto deliver = [&](Component& component) {
      auto* receiver = dynamic_cast<INotificationReceiver*>(&component);
      // Receivers that are disabled or on an inactive object are skipped, whichever way they were
      // found.
      if (!receiver || !component.IsActiveAndEnabled()) return;
      detail::Guarded(kTimelineTag, [&] { receiver->OnNotify(*pending.origin, *pending.notification); });
    };
    // Indexed with the size read again each time, because OnNotify may add receivers and so move
    // the list.
    for (size_t r = 0; r < output.receivers_.size(); ++r) {
      if (Component* receiver = output.receivers_[r].Get()) deliver(*receiver);
    }
    if (target && !target->IsDestroyed()) {
      for (size_t c = 0; c < target->Components().size(); ++c) {
        // The shared pointer keeps the component alive during its callback, even if that removes
        // it from the object.
        std::shared_ptr<Component> component = target->Components()[c];
        // A component also added to the output was already handled above and must not be notified
        // twice.
        const bool explicitReceiver = std::any_of(output.receivers_.begin(), output.receivers_.end(),
                                                  [&](const Ref<Component>& r) { return r.Get() == component.get(); });
        if (!explicitReceiver) deliver(*component);
      }
    }
  }
  delivering_.clear();
  --evaluating_;
}

// Finds or creates the one entry for a signal. Signals match by address, so two assets with equal
// contents stay separate.
SignalReceiver::Reaction& SignalReceiver::Get(const SignalAsset& signal) {
  for (Reaction& reaction : reactions_) {
    if (reaction.signal == &signal) return reaction;
  }
  reactions_.push_back({&signal, std::make_unique<rx::Subject<rx::Unit>>(), {}});
  return reactions_.back();
}

rx::Observable<rx::Unit> SignalReceiver::OnSignal(const SignalAsset& signal) { return Get(signal).subject->AsObservable(); }

void SignalReceiver::AddReaction(const SignalAsset& signal, std::function<void()> reaction) {
  Get(signal).fixed.push_back(std::move(reaction));
}

void SignalReceiver::OnNotify(const Playable&, const INotification& notification) {
  const auto* emitter = dynamic_cast<const SignalEmitter*>(&notification);
  if (!emitter) return;
  for (size_t i = 0; i < reactions_.size(); ++i) {
    if (reactions_[i].signal != &emitter->Signal()) continue;
    for (size_t k = 0; k < reactions_[i].fixed.size(); ++k) {
      // Copied because the reaction may add another for the same signal while it runs, which can
      // move the stored functions.
      const auto reaction = reactions_[i].fixed[k];
      detail::Guarded(kTimelineTag, [&] { reaction(); });
    }
    // Subscribers come after all the fixed reactions, even if one of those threw.
    reactions_[i].subject->OnNext();
    return;
  }
}

// --- 6. Director lifecycle and control clips -------------------------------------------

void PlayableDirector::EngineEnable() {
  TickedBehaviour::EngineEnable();
  // Runs on every enable, not just the first, so a director that is disabled and enabled again
  // starts over.
  if (playOnAwake_ && asset_ && state_ != PlayState::Playing) Play();
}

void PlayableDirector::EngineDisable() {
  // Sent before the stop, so subscribers can still read the graph and the current time.
  deactivated_.OnNext(this);
  Stop();
  TickedBehaviour::EngineDisable();
}

void PlayableDirector::EngineDestroy() {
  if (evaluating_ > 0) {
    // The running pass still uses the graph, so it is left for ApplyDeferred at the end of that
    // pass.
    stopDeferred_ = true;
    return;
  }
  // Covers a graph that outlived the disable, such as one built by Evaluate on a disabled
  // director. Unlike StopNow it sends no stopped_ and leaves the time alone.
  DestroyGraph(true);
  state_ = PlayState::Paused;
}

namespace {

/// Plays the source object's director in step with the clip.
class ControlBehaviour final : public PlayableBehaviour {
 public:
  explicit ControlBehaviour(ExposedReference source) : source_(std::move(source)) {}

  // Accepts a reference to an object or to one of its components. If no director is found, nested_
  // stays null and the other callbacks do nothing.
  void OnPlayableCreate(Playable& playable) override {
    Object* resolved = playable.Resolve(source_);
    GameObject* object = dynamic_cast<GameObject*>(resolved);
    if (auto* component = dynamic_cast<Component*>(resolved)) object = &component->GetGameObject();
    nested_ = object ? object->GetComponent<PlayableDirector>() : nullptr;
  }
  void OnBehaviourPlay(Playable& playable, const FrameData&) override {
    PlayableDirector* nested = nested_.Get();
    if (!nested) return;
    // Saved only when not yet driving; otherwise a second play would record Manual as the mode to
    // restore.
    if (!driving_) saved_ = nested->TimeUpdateMode();
    driving_ = true;
    nested->SetTimeUpdateMode(DirectorUpdateMode::Manual);
    // The time is set before Play because Play compares retroactive markers with it.
    nested->SetTime(playable.GetTime());
    nested->Play();
  }
  void ProcessFrame(Playable& playable, const FrameData& data, Object*) override {
    PlayableDirector* nested = nested_.Get();
    if (!nested) return;
    // A seek works on a nested director that is not playing, whereas DriveTo needs one that is.
    if (data.seek) {
      nested->SetTime(playable.GetTime());
      nested->Evaluate();
    } else {
      nested->DriveTo(playable.GetTime());
    }
  }
  void OnBehaviourPause(Playable& playable, const FrameData&) override {
    PlayableDirector* nested = nested_.Get();
    if (!nested) return;
    // Plays the nested timeline up to where the clip ended, so its last markers are still sent.
    // The clip's time may lie past the nested length, hence the min.
    nested->DriveTo(std::min(playable.GetTime(), nested->Duration()));
    nested->Pause();
    // Comes after Pause, so the nested director does not run on by itself once its own update mode
    // is back.
    Release(*nested);
  }
  void OnGraphStop(Playable&) override {
    if (PlayableDirector* nested = nested_.Get()) {
      // Pausing kept the nested graph and time; only the end of the outer graph stops it and
      // resets its time.
      nested->Stop();
      Release(*nested);
    }
  }

 private:
  void Release(PlayableDirector& nested) {
    if (!driving_) return;
    driving_ = false;
    nested.SetTimeUpdateMode(saved_);
  }
  ExposedReference source_;
  Ref<PlayableDirector> nested_;
  DirectorUpdateMode saved_ = DirectorUpdateMode::GameTime;
  bool driving_ = false;
};

}  // namespace

std::unique_ptr<PlayableBehaviour> ControlPlayableAsset::CreateBehaviour(Playable&) {
  return std::make_unique<ControlBehaviour>(sourceGameObject);
}

}  // namespace engine::scene
