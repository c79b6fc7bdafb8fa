/*
 * Drives a node's clips from a controller's state machine. Update advances the current state's
 * clip and then tries the transitions; a transition, Play and enabling all switch states through
 * EnterState. Handlers and listeners called on the way may switch states themselves, so
 * _stateSerial changes with each switch and is compared after such calls: a difference means a
 * newer switch has taken over and the older one must stop. FramesUntilDue and PassIdleFrames work
 * out and apply the same time steps for frames in which Update does not run.
 */
#include "engine/anim/Animator.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

// Clips returns a reference, so the case without a controller needs an empty list that outlives
// the call.
const std::vector<AnimationClip>& NoClips() {
    static const std::vector<AnimationClip> none;
    return none;
}

}  // namespace

// ---- Controller ------------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // The playing clip belongs to the old controller.
    _playback.Stop();
    // Cleared here rather than by EnterState, so no exit listener runs and the old index is never
    // looked up in the new controller's states.
    _state = -1;
    ++_stateSerial;
    _controller = std::move(controller);
    _parameterIds.clear();
    _values.clear();
    // _parameterIds and _values stay parallel to Parameters(), so one index serves all three.
    for (const AnimatorParameter& parameter : _controller->Parameters()) {
        _parameterIds.push_back(StringToHash(parameter.name));
        _values.push_back(parameter.defaultValue);
    }
    // Before OnEnable no state is entered; OnEnable does it once the component is enabled.
    if (_enabledHook) EnterState(_controller->DefaultState());
}

bool Animator::LoadController(std::string_view assetPath, std::string* error) {
    AssetResult<std::shared_ptr<const AnimatorController>> loaded = AnimatorController::Load(assetPath);
    if (!loaded.ok()) {
        Log::Write(LogLevel::Error, loaded.error);
        if (error) *error = loaded.error;
        return false;
    }
    SetController(std::move(loaded.value));
    return true;
}

const std::vector<AnimationClip>& Animator::Clips() const { return _controller ? _controller->Clips() : NoClips(); }

// ---- Parameters ------------------------------------------------------------------------------

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and platforms.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // Without the cast, bytes above 127 would be sign-extended where char is signed, and the
        // same name would get different ids on different platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Ids can be negative, so the sign of an id says nothing about whether the parameter exists.
    return static_cast<int>(hash);
}

// Both Find overloads end here, so names and ids get the same checks. An index of 0 or more
// implies a controller, since both overloads yield -1 without one.
template <class Label>
int Animator::Check(int index, const Label& label, AnimatorParameterType type) const {
    if (index < 0) {
        Log::Write(LogLevel::Warning, "Animator: parameter " + label() + " does not exist on " + Describe());
        return -1;
    }
    const AnimatorParameterType actual = _controller->Parameters()[index].type;
    if (actual != type) {
        Log::Write(LogLevel::Warning, "Animator: parameter " + label() + " on " + Describe() + " is " +
                                          TypeName(actual) + ", not " + TypeName(type));
        return -1;
    }
    return index;
}

int Animator::Find(std::string_view name, AnimatorParameterType type) const {
    const int index = _controller ? _controller->FindParameter(name) : -1;
    return Check(index, [name] { return "'" + std::string(name) + "'"; }, type);
}

int Animator::Find(int id, AnimatorParameterType type) const {
    const auto found = std::find(_parameterIds.begin(), _parameterIds.end(), id);
    const int index = found == _parameterIds.end() ? -1 : static_cast<int>(found - _parameterIds.begin());
    return Check(index, [id] { return "with id " + std::to_string(id); }, type);
}

// Find returns -1 for an unknown or mistyped parameter; SetValue ignores that index and Value
// reads it as 0, so none of these accessors checks for itself. Bools and triggers live in the same
// int array as 0 or 1.
void Animator::SetInteger(std::string_view name, int value) { SetValue(Find(name, AnimatorParameterType::Int), value); }
void Animator::SetInteger(int id, int value) { SetValue(Find(id, AnimatorParameterType::Int), value); }
int Animator::GetInteger(std::string_view name) const { return Value(Find(name, AnimatorParameterType::Int)); }
int Animator::GetInteger(int id) const { return Value(Find(id, AnimatorParameterType::Int)); }
void Animator::SetBool(std::string_view name, bool value) { SetValue(Find(name, AnimatorParameterType::Bool), value); }
void Animator::SetBool(int id, bool value) { SetValue(Find(id, AnimatorParameterType::Bool), value); }
bool Animator::GetBool(std::string_view name) const { return Value(Find(name, AnimatorParameterType::Bool)) != 0; }
bool Animator::GetBool(int id) const { return Value(Find(id, AnimatorParameterType::Bool)) != 0; }
void Animator::SetTrigger(std::string_view name) { SetValue(Find(name, AnimatorParameterType::Trigger), 1); }
void Animator::SetTrigger(int id) { SetValue(Find(id, AnimatorParameterType::Trigger), 1); }
void Animator::ResetTrigger(std::string_view name) { SetValue(Find(name, AnimatorParameterType::Trigger), 0); }
void Animator::ResetTrigger(int id) { SetValue(Find(id, AnimatorParameterType::Trigger), 0); }

// ---- States ----------------------------------------------------------------------------------

void Animator::Play(std::string_view stateName) {
    const int state = _controller ? _controller->FindState(stateName) : -1;
    if (state < 0) {
        Log::Write(LogLevel::Error, "Animator: no state named '" + std::string(stateName) + "' on " + Describe());
        return;
    }
    // A state entered while inactive would be left again as soon as OnEnable enters the default
    // state.
    if (!IsActiveAndEnabled()) {
        Log::Write(LogLevel::Error, "Animator: cannot play '" + std::string(stateName) + "' on " + Describe() +
                                        " while it is inactive");
        return;
    }
    EnterState(state);
}

std::string_view Animator::CurrentStateName() const {
    if (_state < 0) return {};
    return _controller->States()[_state].name;
}

// Without the _state test, an empty name would match while no state plays.
bool Animator::IsInState(std::string_view stateName) const { return _state >= 0 && CurrentStateName() == stateName; }

float Animator::CurrentStateNormalizedTime() const { return NormalizedTime(_stateTime); }

// Takes the time as an argument so that FramesUntilDue can ask about frames still to come. Loops
// count on: 3 seconds into a 2 second clip gives 1.5. A clip of no length gives 1, so exit times
// up to 1 are met at once.
float Animator::NormalizedTime(double stateTime) const {
    if (_state < 0) return 0;
    const float length = _controller->Clips()[_controller->States()[_state].clip].Length();
    return length > 0 ? static_cast<float>(stateTime / length) : 1.0f;
}

void Animator::OnEnable() {
    // Set first, so that a listener calling SetController during EnterState gets the new default
    // state entered.
    _enabledHook = true;
    if (_controller) EnterState(_controller->DefaultState());
}

// Leaves the state without running exit listeners. The new serial tells an Update or EnterState
// still on the stack that its state is gone.
void Animator::OnDisable() {
    _enabledHook = false;
    _playback.Stop();
    _state = -1;
    ++_stateSerial;
}

void Animator::Update() {
    if (_state < 0) return;
    // At speed 0 the state's time stands still, yet transitions that need only conditions are
    // still tried.
    const float delta = (_unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) *
                        _controller->States()[_state].speed;
    const std::uint32_t serial = _stateSerial;
    // Stepped before the clip, so event handlers that ask for the state's time see this frame's
    // value.
    _stateTime += delta;
    _playback.Advance(delta);
    // An event handler that switched states has already decided what plays next.
    if (serial != _stateSerial || _state < 0) return;
    TryTransitions();
}

// Must give the same step as Update, or the frames foretold would not match the frames run.
// Callers check that a state is current first.
float Animator::StateDelta(const IdleSteps& steps) const {
    return (_unscaledTime ? steps.unscaledDeltaTime : steps.deltaTime) * _controller->States()[_state].speed;
}

// Starts from the clip's own estimate and lowers it to the first frame in which a transition could
// fire. It mirrors the rules of TryTransitions, so a change to one needs the same change in the
// other.
int Animator::FramesUntilDue(const IdleSteps& steps, int limit) const {
    if (_state < 0) return kNeverDue;
    const float delta = StateDelta(steps);
    int due = _playback.AdvancesUntilDue(delta, limit);
    if (due <= 1) return 1;
    // Parameters only change in frames that run, so a transition whose conditions fail now fails
    // until then; one that holds fires as soon as its exit time (if any) is reached.
    const std::vector<AnimatorTransition>& transitions = _controller->Transitions();
    for (const int index : _controller->AnyStateTransitions()) {
        const AnimatorTransition& transition = transitions[index];
        if (transition.to != _state && ConditionsHold(transition)) return 1;
    }
    for (const int index : _controller->TransitionsFrom(_state)) {
        if (due <= 1) return 1;
        const AnimatorTransition& transition = transitions[index];
        if (!ConditionsHold(transition)) continue;
        if (!transition.hasExitTime) return 1;
        const float exitTime = transition.exitTime;
        // Steps the time frame by frame as Update does. With a 2 second clip, an exit time of 1,
        // 1.5 seconds played and steps of 0.25, the test first holds after two steps.
        due = std::min(due, FirstDueFrame(
                                _stateTime, due, [delta](double& time) { time += delta; },
                                [this, exitTime](double time) { return NormalizedTime(time) >= exitTime; }));
    }
    return due;
}

void Animator::PassIdleFrames(const IdleSteps& steps, int frames) {
    if (_state < 0) return;
    const float delta = StateDelta(steps);
    // Added one frame at a time because repeated floating-point addition can round differently
    // from a single multiplication; the time must end where that many updates would have left it.
    for (int i = 0; i < frames; ++i) _stateTime += delta;
    _playback.PassIdle(delta, frames);
}

// True for an empty list, which is how a transition with only an exit time fires.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        const int value = _values[condition.parameter];
        bool holds = false;
        switch (condition.mode) {
            case AnimatorConditionMode::If: holds = value != 0; break;
            case AnimatorConditionMode::IfNot: holds = value == 0; break;
            case AnimatorConditionMode::Equals: holds = value == condition.value; break;
            case AnimatorConditionMode::NotEquals: holds = value != condition.value; break;
            case AnimatorConditionMode::Greater: holds = value > condition.value; break;
            case AnimatorConditionMode::Less: holds = value < condition.value; break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::TryTransitions() {
    const std::vector<AnimatorTransition>& transitions = _controller->Transitions();
    const AnimatorTransition* chosen = nullptr;
    for (const int index : _controller->AnyStateTransitions()) {
        const AnimatorTransition& transition = transitions[index];
        // Skipping the current state keeps an "Any" transition whose conditions stay true from
        // restarting its target every update. Transitions listed under a state have no such test
        // and may lead back to it.
        if (transition.to != _state && ConditionsHold(transition)) {
            chosen = &transition;
            break;
        }
    }
    if (!chosen) {
        const float played = CurrentStateNormalizedTime();
        for (const int index : _controller->TransitionsFrom(_state)) {
            const AnimatorTransition& transition = transitions[index];
            if (transition.hasExitTime && played < transition.exitTime) continue;
            if (ConditionsHold(transition)) {
                chosen = &transition;
                break;
            }
        }
    }
    if (!chosen) return;
    // Done before EnterState, whose listeners may set a trigger again, which a later reset would
    // wipe, or replace the controller that `chosen` points into. Triggers tested only by other
    // transitions stay set.
    for (const AnimatorCondition& condition : chosen->conditions) {
        if (_controller->Parameters()[condition.parameter].type == AnimatorParameterType::Trigger) {
            _values[condition.parameter] = 0;
        }
    }
    EnterState(chosen->to);
}

// Leaves the current state, if there is one, and enters the given one, stopping wherever a
// callback has switched states. If this call takes serial 5 and an exit listener calls Play, the
// nested call takes 6 and enters its own state; back here 5 no longer matches, so this target is
// never entered.
void Animator::EnterState(int state) {
    const std::uint32_t serial = ++_stateSerial;
    if (_state >= 0) {
        // A copy, since a listener may replace the controller that owns the string.
        const std::string left = _controller->States()[_state].name;
        // Left before the listeners hear of it: one that calls Play enters from no state.
        _state = -1;
        _playback.Stop();
        Notify(false, left);
        // A listener that called Play (or disabled us) has taken over.
        if (serial != _stateSerial) return;
    }
    _state = state;
    _stateTime = 0;
    const AnimatorState& entered = _controller->States()[state];
    const std::string enteredName = entered.name;
    _playback.Start(_controller->Clips()[entered.clip], GetNode());
    // If starting the clip led to another switch, the enter listeners must not hear of a state
    // that is no longer current.
    if (serial != _stateSerial) return;
    Notify(true, enteredName);
}

// ---- Listeners -------------------------------------------------------------------------------

int Animator::AddStateEnterListener(StateCallback callback) { return AddListener(true, std::move(callback)); }
int Animator::AddStateExitListener(StateCallback callback) { return AddListener(false, std::move(callback)); }

int Animator::AddListener(bool onEnter, StateCallback callback) {
    // Tokens start at 1, which leaves 0 free to mark a removed listener.
    const int token = _nextListenerToken++;
    _listeners.push_back({token, onEnter, std::move(callback)});
    return token;
}

void Animator::RemoveStateListener(int token) {
    for (Listener& listener : _listeners) {
        if (listener.token == token) {
            // Emptied rather than erased while a notification walks the list.
            listener.token = 0;
            listener.callback = nullptr;
        }
    }
    // During a notification the emptied entries stay, so the indexes Notify is using keep their
    // meaning; Notify sweeps them out at its end.
    if (_notifying == 0) std::erase_if(_listeners, [](const Listener& listener) { return listener.token == 0; });
}

// _notifying is a depth rather than a flag, because a listener that calls Play starts another
// notification inside this one. Only the outermost call erases entries.
void Animator::Notify(bool onEnter, const std::string& stateName) {
    ++_notifying;
    // Listeners added meanwhile wait for the next notification.
    const std::size_t count = _listeners.size();
    // Walked by index because a listener that adds another may make the vector reallocate, which
    // would invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        if (_listeners[i].onEnter != onEnter || !_listeners[i].callback) continue;
        // A copy: the listener may remove itself (or others) while it runs.
        const StateCallback callback = _listeners[i].callback;
        callback(stateName);
    }
    --_notifying;
    if (_notifying == 0) std::erase_if(_listeners, [](const Listener& listener) { return listener.token == 0; });
}

std::string Animator::Describe() const { return "'" + GetNode().Path() + "'"; }

}  // namespace engine
