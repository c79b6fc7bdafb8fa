/*
 * Builds timelines by checking every request before it touches the sequence. Create makes an empty
 * SequenceTween owned by the current TweenManager; the building calls then go through Editable,
 * which refuses a sequence that has ended, is nested or already plays. Tweens take the further
 * checks in Place before they move from the manager into the sequence. A refused call logs an
 * error, changes nothing and still returns the handle, so a chain carries on.
 */
#include "engine/tween/Sequence.h"

#include <memory>
#include <string>

#include "engine/log/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/detail/SequenceTween.h"

namespace engine {
namespace {

void Refuse(const char* what, const char* why) {
    Log::Write(LogLevel::Error, std::string("Sequence::") + what + ": " + why);
}

}  // namespace

Sequence Sequence::Create() {
    TweenManager* manager = TweenManager::Current();
    if (!manager) {
        Log::Write(LogLevel::Error, "Sequence::Create: no TweenManager exists (Tweens::Install was not called)");
        return {};
    }
    return Sequence(manager->Adopt(std::make_unique<detail::SequenceTween>(*manager)));
}

// An empty handle is reported as ended, too. The order matters: the pointer must be known to be
// non-null before its state is asked.
detail::SequenceTween* Sequence::Editable(const char* what) const {
    detail::TweenBase* tween = Resolve();
    if (!tween || tween->IsDead()) {
        Refuse(what, "the sequence has ended");
        return nullptr;
    }
    if (tween->IsNested()) {
        Refuse(what, "the sequence is inside another sequence");
        return nullptr;
    }
    if (tween->HasStarted()) {
        Refuse(what, "the sequence is already playing");
        return nullptr;
    }
    // The cast holds because a non-empty Sequence comes from Create or from copying one; the
    // constructor from a TweenHandle is private.
    return static_cast<detail::SequenceTween*>(tween);
}

void Sequence::Place(const char* what, Where where, float atTime, TweenHandle tween) const {
    detail::SequenceTween* sequence = Editable(what);
    if (!sequence) return;
    detail::TweenBase* child = TweenManager::Resolve(tween);
    if (!child || child->IsDead()) {
        Refuse(what, "the tween has ended or does not exist");
        return;
    }
    // Longer cycles are stopped elsewhere: once A is inside B, A is nested, and Editable refuses
    // to put B into A.
    if (child == sequence) {
        Refuse(what, "a sequence cannot contain itself");
        return;
    }
    if (&child->Manager() != &sequence->Manager()) {
        Refuse(what, "the tween belongs to another TweenManager");
        return;
    }
    if (child->IsNested()) {
        Refuse(what, "the tween is already inside a sequence");
        return;
    }
    if (child->HasStarted()) {
        Refuse(what, "the tween is already playing");
        return;
    }
    // atTime counts for Where::At alone. After one 0.2 s tween in an empty sequence, End gives 0.2
    // and LastPlaced gives 0.
    double start = atTime;
    if (where == Where::End) start = sequence->CycleDuration();
    if (where == Where::LastPlaced) start = sequence->LastPlacedTime();
    // Detach comes after all the checks, so a refused tween stays with its manager and plays on by
    // itself.
    sequence->Place(start, sequence->Manager().Detach(*child));
}

Sequence Sequence::Append(TweenHandle tween) const {
    Place("Append", Where::End, 0, tween);
    return *this;
}

Sequence Sequence::Join(TweenHandle tween) const {
    Place("Join", Where::LastPlaced, 0, tween);
    return *this;
}

Sequence Sequence::Insert(float atTime, TweenHandle tween) const {
    Place("Insert", Where::At, atTime, tween);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    if (detail::SequenceTween* sequence = Editable("AppendCallback")) {
        // The callback sits at the current end of the timeline, the time at which a tween appended
        // next would start.
        sequence->PlaceCallback(sequence->CycleDuration(), std::move(callback));
    }
    return *this;
}

Sequence Sequence::InsertCallback(float atTime, std::function<void()> callback) const {
    if (detail::SequenceTween* sequence = Editable("InsertCallback")) sequence->PlaceCallback(atTime, std::move(callback));
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (detail::SequenceTween* sequence = Editable("AppendInterval")) sequence->AppendInterval(seconds);
    return *this;
}

}  // namespace engine
