#pragma once
// A timeline of keyframes, each with a ready-made container holding its content; playing the
// timeline swaps which container is the clip's child. Frame labels cut the timeline into
// segments: the clip plays the segment of its current label and, at its end, jumps back to the
// segment's first keyframe (loop) or stops on its last frame. With no label (after construction)
// it plays the unlabelled keyframes. It advances at most one frame per update, at fps frames per
// second of game time, keeping the time left over when it advances. Main thread only.
//
//   std::vector<TimelineFrame> frames = {{0, 5, "idle", idleBox}, {5, 5, "walk", walkBox}};
//   auto* clip = new MovieClip(std::move(frames));
//   parent->addChild(clip);
//   clip->playLabel("walk", true, false);   // frames 5..9, then 5 again
//
// Ownership: the clip owns every record's container. The current one is its child and goes with
// the clip's subtree in the deferred deletion pass; the destructor deletes the others that have
// no parent (a container a caller has put into another tree is left to that tree).

#include <cstdint>
#include <string>
#include <vector>

#include "zel/display/DisplayObject.h"

namespace zel {

// One keyframe: frames index .. index + duration - 1 show container.
struct TimelineFrame {
    int32_t index = 0;
    int32_t duration = 1;
    std::string label;                   // empty when the keyframe has none
    DisplayObject* container = nullptr;  // owned by the clip that gets the record
};

class MovieClip : public DisplayObject {
  public:
    // The records in timeline order, covering frames 0 .. totalFrames - 1; at least one. The
    // first record becomes current and its container is added ("Added" raised on it).
    explicit MovieClip(std::vector<TimelineFrame> frames);
    ~MovieClip() override;

    // Advances one frame once 1 / fps seconds have gathered, keeping the rest (at most one
    // frame's time) for the next; ends or loops the segment.
    void onUpdate() override;

    // Plays the segment of label (exact match) from its first keyframe. Asking for the label
    // already playing keeps the position unless force is set. A label no keyframe carries stops
    // the clip on frame 0.
    void playLabel(const std::string& label, bool loop, bool force);
    // Shows frame f, clamped to 0 .. totalFrames - 1. Swaps containers only when the keyframe
    // changes ("Added" on the new container, nothing on the old one); resets the frame time
    // (a jump asked for from outside starts its frame afresh).
    void gotoFrame(int32_t f);

    std::string sourcePath;  // the document the clip was built from (set by the scene loader)
    // Fixed at construction: currentRecord points into it.
    const std::vector<TimelineFrame> frames;
    const TimelineFrame* currentRecord = nullptr;  // null only for an empty timeline
    int32_t currentFrame = 0;
    float elapsed = 0.0f;  // seconds gathered toward the next frame
    bool playing = true;
    int32_t totalFrames = 0;
    std::string currentLabel;  // empty: the unlabelled keyframes
    bool loop = true;
    int32_t fps = 24;

  private:
    void show(const TimelineFrame* record);
};

}  // namespace zel
