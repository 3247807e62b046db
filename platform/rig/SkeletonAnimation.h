#pragma once
// A skeletal-animation instance made from a template, advanced on the engine's frame time (the
// animation phase of the frame, see platform/engine/Engine.h).
//
// Tracks. Each numbered track plays one entry at a time. SetAnimation replaces what the track plays
// (the old entry ends, the queue is dropped). AddAnimation queues an entry: it starts at the end of
// the pass that the entry before it is in when it is reached (a looping entry gives way at the end of
// its current pass), plus its delay.
//
// Completion. An entry completes each time its time reaches the end of a pass: a looping entry once
// per pass, one that does not loop once, after which it holds its last frame until replaced. An entry
// whose loop flag is turned off while it plays ends at the end of its current pass. An animation of
// length zero completes at every step it plays. The events run in this order: the entry's own, then
// the state's. Handlers may change the state: a handler that replaces the current entry ends that
// step's work on the track.
//
// Lifetime. Instances are shared: the holder (a 3D loader) keeps one, and the per-frame step sees
// only live ones. Dispose stops it for good and clears its handlers. A TrackEntry pointer is valid
// while the entry is on its track or queued, and until the next step after it has left.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lang/Event.h"
#include "platform/rig/SkeletonData.h"

namespace rig {

class TrackEntry {
public:
    const AnimationData& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name; }
    int trackIndex() const { return trackIndex_; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Seconds played; negative while a queued entry waits out its delay.
    float trackTime() const { return static_cast<float>(trackTime_); }
    float delay() const { return delay_; }
    // Passes completed so far.
    int completions() const { return completions_; }

    lang::Event<TrackEntry*> Start;
    lang::Event<TrackEntry*> Complete;
    lang::Event<TrackEntry*> End;

private:
    friend class AnimationState;
    const AnimationData* animation_ = nullptr;
    int trackIndex_ = 0;
    bool loop_ = false;
    bool held_ = false;  // a finished entry holding its last frame
    float delay_ = 0;
    double trackTime_ = 0;
    int completions_ = 0;
};

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // nullptr (logged) for a name the template lacks or a negative track.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    // A negative delay counts as 0. On an empty track the entry starts at once (after its delay).
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntry* GetCurrent(int track) const;
    // Entries queued behind the current one.
    int QueuedCount(int track) const;
    void ClearTrack(int track);
    void ClearTracks();

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);

    void Update(float seconds);

    lang::Event<TrackEntry*> Start;
    lang::Event<TrackEntry*> Complete;
    lang::Event<TrackEntry*> End;

    // Clears every handler (the state's and its entries').
    void ClearHandlers();

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<std::shared_ptr<TrackEntry>> queue;
    };
    Track* GetTrack(int track, bool create);
    // The named animation for a track; nullptr (logged) when there is none or the track is negative.
    const AnimationData* FindAnimation(int track, std::string_view name) const;
    // Ends the current entry and drops the queued ones.
    void EmptyTrack(Track& t);
    std::shared_ptr<TrackEntry> NewEntry(int track, const AnimationData& animation, bool loop);
    void Retire(const std::shared_ptr<TrackEntry>& entry);
    void FireEnd(const std::shared_ptr<TrackEntry>& entry);
    void FireStart(const std::shared_ptr<TrackEntry>& entry);
    void AdvanceTrack(int index, double seconds);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::vector<std::shared_ptr<TrackEntry>> retired_;
    float timeScale_ = 1;
};

class Slot {
public:
    const SlotData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    const std::string& attachment() const { return attachment_; }

private:
    friend class Skeleton;
    const SlotData* data_ = nullptr;
    std::string attachment_;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    // The first skin of the template, or nullptr when it has none.
    const SkinData* skin() const { return skin_; }
    // false (unchanged) for a name the template lacks.
    bool SetSkin(std::string_view name);
    void SetSkin(const SkinData* skin) { skin_ = skin; }

    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void SetScaleX(float scale) { scaleX_ = scale; }
    void SetScaleY(float scale) { scaleY_ = scale; }

    Slot* FindSlot(std::string_view name);
    // false (logged, unchanged) for an unknown slot, or an attachment the slot does not list; an
    // empty name clears the slot.
    bool SetAttachment(std::string_view slot, std::string_view attachment);

private:
    std::shared_ptr<const SkeletonData> data_;
    const SkinData* skin_ = nullptr;
    std::vector<Slot> slots_;
    float scaleX_ = 1;
    float scaleY_ = 1;
};

// What draws the instance: it holds the template's shared material, or an override of its own.
class Renderer {
public:
    explicit Renderer(std::shared_ptr<Material> shared) : shared_(std::move(shared)) {}
    // The override when set, else the template's material.
    Material* sharedMaterial() const { return override_ ? override_.get() : shared_.get(); }
    Material* templateMaterial() const { return shared_.get(); }
    void SetMaterialOverride(std::shared_ptr<Material> material) { override_ = std::move(material); }
    bool hasOverride() const { return override_ != nullptr; }

private:
    std::shared_ptr<Material> shared_;
    std::shared_ptr<Material> override_;
};

class SkeletonAnimation {
public:
    // An instance of the template, running from the next animation step on.
    static std::shared_ptr<SkeletonAnimation> Create(std::shared_ptr<const SkeletonData> data);
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data);
    SkeletonAnimation(const SkeletonAnimation&) = delete;
    SkeletonAnimation& operator=(const SkeletonAnimation&) = delete;

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }
    Skeleton& skeleton() { return skeleton_; }
    AnimationState& state() { return state_; }
    // nullptr when the template has no renderer.
    Renderer* renderer() { return renderer_.get(); }

    // The instance's own speed, on top of the state's time scale.
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);
    // The instance's loop flag: applied to the entry playing on track 0 now, and used by
    // SetAnimationName.
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    // The animation on track 0, or "" when none plays.
    std::string AnimationName() const;
    // Sets the animation on track 0 with the instance's loop flag; "" clears the track.
    void SetAnimationName(std::string_view name);

    // Advances by seconds times the instance's time scale (the per-frame step calls it).
    void Update(float seconds);

    void Dispose();
    bool IsDisposed() const { return disposed_; }

private:
    std::shared_ptr<const SkeletonData> data_;
    Skeleton skeleton_;
    AnimationState state_;
    std::unique_ptr<Renderer> renderer_;
    float timeScale_ = 1;
    bool loop_ = false;
    bool disposed_ = false;
};

// Live instances (not disposed, still held somewhere).
int LiveInstanceCount();

}  // namespace rig
