#pragma once
// Animator: the state-machine clip player component. It runs an AnimatorController on its node:
// one state at a time plays its clip (curve paths relative to this node, events to this node's
// IAnimationEventReceiver components), and transitions move between states when the int, bool
// and trigger parameters — set by game code — satisfy their conditions. The animator-driven
// monster uses it (idle, come-in, attack, hurt, die).
//
// ---- One update (this component's Update, scaled game time × the state's speed; or unscaled
// ---- time with SetUnscaledTime) --------------------------------------------------------------
//   1. The current state's clip advances: pose, then its events (see ClipPlayback.h).
//   2. Transitions are tried: every "Any" transition not into the current state, then those
//      from the current state (with an exit time only once the state has played exitTime clip
//      lengths), in file order; the first whose conditions all hold fires. Triggers it tests are
//      reset. Firing leaves the state (exit listeners run), enters the target at time 0 (its
//      first pose is applied at once; its events at 0 come with the next update) and runs the
//      enter listeners. At most one transition fires per update.
// A parameter set during a frame is seen by the next update; an event handler or a listener may
// set parameters or call Play, which takes over from the transition in progress.
//
// ---- Enabling --------------------------------------------------------------------------------
// Enabling the component (or activating its node) enters the default state; disabling it stops
// the clip and leaves no current state. Parameters keep their values across both. Setting a
// controller resets the parameters to their defaults and, while enabled, enters its default
// state.
//
// ---- Parameters ------------------------------------------------------------------------------
// Addressed by name or by id (StringToHash(name), which callers may compute once). An unknown
// parameter or a type mismatch (SetBool on an int parameter, …) logs a warning and changes
// nothing; a getter then returns 0 / false.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator : public Component {
public:
    using StateCallback = std::function<void(std::string_view stateName)>;

    // ---- Controller ------------------------------------------------------------------------
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // Loads a controller asset; false (error logged, and copied to `error` if given) when it is
    // missing or malformed, keeping the current controller.
    bool LoadController(std::string_view assetPath, std::string* error = nullptr);
    // Null until a controller is set.
    const AnimatorController* Controller() const { return _controller.get(); }
    // Every clip of the controller's states (empty without a controller).
    const std::vector<AnimationClip>& Clips() const;

    // ---- Parameters ------------------------------------------------------------------------
    // A stable 32-bit id of a parameter name.
    static int StringToHash(std::string_view name);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    // Triggers stay set until a transition that tests them fires (or ResetTrigger).
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);

    // ---- States ----------------------------------------------------------------------------
    // Enters the named state at once (restarting it if it is current), as a transition would.
    // Unknown names, or an inactive animator, log an error and change nothing.
    void Play(std::string_view stateName);
    // Empty while no state plays.
    std::string_view CurrentStateName() const;
    bool IsInState(std::string_view stateName) const;
    // Seconds of (speed-scaled) time since the current state was entered, over all its loops.
    float CurrentStateTime() const { return static_cast<float>(_stateTime); }
    // CurrentStateTime in clip lengths (1 = the clip played once); 1 for a clip of no length.
    float CurrentStateNormalizedTime() const;

    // Listeners run when a state is entered or left, with that state's name. They may set
    // parameters, call Play and add or remove listeners. Returns a token for RemoveStateListener.
    int AddStateEnterListener(StateCallback callback);
    int AddStateExitListener(StateCallback callback);
    void RemoveStateListener(int token);

    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }
    bool UnscaledTime() const { return _unscaledTime; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    int FramesUntilDue(const IdleSteps& steps, int limit) const override;
    void PassIdleFrames(const IdleSteps& steps, int frames) override;

private:
    struct Listener {
        int token = 0;
        bool onEnter = false;
        StateCallback callback;
    };

    // Index of the parameter, or -1 after logging why it cannot be used as `type`.
    int Find(std::string_view name, AnimatorParameterType type) const;
    int Find(int id, AnimatorParameterType type) const;
    // `label()` names the parameter in the warning; it is built only for one.
    template <class Label>
    int Check(int index, const Label& label, AnimatorParameterType type) const;
    void SetValue(int index, int value) {
        if (index >= 0) _values[index] = value;
    }
    int Value(int index) const { return index >= 0 ? _values[index] : 0; }

    bool ConditionsHold(const AnimatorTransition& transition) const;
    // The current state's time in clip lengths at `stateTime` seconds.
    float NormalizedTime(double stateTime) const;
    // This frame's step of the current state.
    float StateDelta(const IdleSteps& steps) const;
    void TryTransitions();
    void EnterState(int state);
    void Notify(bool onEnter, const std::string& stateName);
    int AddListener(bool onEnter, StateCallback callback);
    std::string Describe() const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<int> _parameterIds;
    std::vector<int> _values;
    int _state = -1;
    double _stateTime = 0;
    // Changes whenever a state is entered or left, so that callers notice a switch made by a
    // handler they called.
    std::uint32_t _stateSerial = 0;
    ClipPlayback _playback;
    std::vector<Listener> _listeners;
    int _nextListenerToken = 1;
    int _notifying = 0;
    // Between OnEnable and OnDisable (a template under construction is not, whatever its flags).
    bool _enabledHook = false;
    bool _unscaledTime = false;
};

}  // namespace engine
