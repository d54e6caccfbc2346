#include "zel/display/MovieClip.h"

#include "zel/core/Assert.h"
#include "zel/core/FrameTime.h"

namespace zel {

MovieClip::MovieClip(std::vector<TimelineFrame> timeline) : frames(std::move(timeline)) {
    if (!ZEL_VERIFY(!frames.empty(), "a movie clip needs at least one keyframe")) {
        playing = false;
        return;
    }
    totalFrames = frames.back().index + frames.back().duration;
    show(&frames.front());
}

MovieClip::~MovieClip() {
    // The current container was a child: the deletion pass has already deleted it (children go
    // before their parent), so only its address may be looked at. The others are detached and
    // ours, unless a caller gave one to another tree. A container shared by two records is
    // deleted once.
    const DisplayObject* current = currentRecord ? currentRecord->container : nullptr;
    for (size_t i = 0; i < frames.size(); ++i) {
        DisplayObject* container = frames[i].container;
        if (!container || container == current) continue;
        bool seen = false;
        for (size_t j = 0; j < i && !seen; ++j) seen = frames[j].container == container;
        if (seen || container->parent) continue;
        destroyTree(container);
    }
}

void MovieClip::onUpdate() {
    if (!playing || !currentRecord) return;
    elapsed += FrameTime::current().step;
    const float frameTime = 1.0f / static_cast<float>(fps);
    if (elapsed < frameTime) return;

    // One frame per update at most; the time left over is kept for the next frame, so a clip
    // plays at fps whatever the update rate (a 24 fps clip at 60 or 144 updates a second), also
    // across the jump back of a loop. Behind by more than a frame (updates further apart than
    // 1 / fps), at most one frame's time is kept: the clip then shows a frame per update and
    // never races to catch up.
    float carry = elapsed - frameTime;
    if (carry > frameTime) carry = frameTime;
    const int32_t from = currentFrame;
    gotoFrame(from + 1 < totalFrames ? from + 1 : 0);
    const TimelineFrame* record = currentRecord;
    if (record->label.empty() || record->label == currentLabel) {
        elapsed = carry;
        return;
    }

    // A keyframe of another label: the segment has ended.
    if (loop) {
        playLabel(currentLabel, true, true);
        elapsed = carry;
    } else {
        playing = false;
        gotoFrame(from);
    }
}

void MovieClip::playLabel(const std::string& label, bool loopSegment, bool force) {
    playing = true;
    loop = loopSegment;
    if (label == currentLabel && !force) return;
    currentLabel = label;  // may be currentLabel itself (the loop jump): assigning is harmless
    for (const TimelineFrame& record : frames) {
        if (record.label == currentLabel) {
            gotoFrame(record.index);
            return;
        }
    }
    playing = false;
    gotoFrame(0);
}

void MovieClip::gotoFrame(int32_t f) {
    if (!currentRecord) return;
    if (f < 0) f = 0;
    if (f > totalFrames - 1) f = totalFrames - 1;
    if (f < 0) f = 0;  // a timeline whose last record lasts no frame
    currentFrame = f;
    for (const TimelineFrame& record : frames) {
        if (f < record.index + record.duration) {
            if (&record != currentRecord) show(&record);
            break;
        }
    }
    elapsed = 0.0f;
}

void MovieClip::show(const TimelineFrame* record) {
    // The old container is detached, not removed: no event, no deletion, it waits for its
    // keyframe to come up again. One a caller has put into another tree stays there.
    DisplayObject* const old = currentRecord ? currentRecord->container : nullptr;
    if (old && old->parent == this) detachChild(old);
    currentRecord = record;
    if (record->container) addChild(record->container);
}

}  // namespace zel
