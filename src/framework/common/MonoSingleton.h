#pragma once
// MonoSingleton<T>: base of the engine-object singletons (Timer, SoundMagr, SceneMagr,
// BattleManager, …): `class SoundMagr : public MonoSingleton<SoundMagr>`. The object is placed in
// a scene like any component; its Awake stores it as the instance and its OnDestroy forgets it,
// so Ins() is valid exactly while the object lives (a later one replaces an earlier one).
// A derived class that overrides Awake or OnDestroy calls the base version. Game thread only.

#include <string>

#include "engine/core/GlobalState.h"
#include "engine/scene/Component.h"
#include "framework/common/Logger.h"
#include "framework/common/TypeName.h"

template <class T>
class MonoSingleton : public engine::Component {
public:
    // The live instance; when there is none, logs an error naming the class and returns null.
    static T* Ins() {
        if (!_instance) Logger::Error("没有Manager或还没Awake: " + TypeName::ClassName<T>());
        return _instance;
    }

    // Whether an instance exists, without logging.
    static bool HasIns() { return _instance != nullptr; }

    // Forgets the instance (the object itself is left alone); registered with GlobalState.
    static void ResetState() {
        _instance = nullptr;
        _instanceBase = nullptr;
    }

protected:
    MonoSingleton() = default;
    // Also covers a derived OnDestroy that forgot the base call: never keep a freed instance.
    ~MonoSingleton() override { ForgetSelf(); }

    void Awake() override {
        if (T* self = dynamic_cast<T*>(this)) {
            engine::GlobalState::Register(&ResetState);
            _instance = self;
            _instanceBase = this;
        }
    }
    void OnDestroy() override { ForgetSelf(); }

private:
    void ForgetSelf() {
        if (_instanceBase != this) return;
        _instance = nullptr;
        _instanceBase = nullptr;
    }

    inline static T* _instance = nullptr;
    // The same object seen as this base, for comparisons that must work while it is destroyed.
    inline static const MonoSingleton* _instanceBase = nullptr;
};
