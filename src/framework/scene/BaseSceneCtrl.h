#pragma once
// BaseSceneCtrl: the controller of one shown scene, a component on the scene's root node. The
// scene manager attaches it (or takes the one the scene template carries) when the scene is
// shown and sets Context and LoadingView before its first frame; the first-frame hook (Start)
// then builds the scene's screens and clears SceneMagr's loading flag.
//
// Hooks: Awake (creation), Start (first frame), UnloadScene (the scene is being replaced) and
// PreLoad (the scene was instantiated in the background, before it is shown).

#include <memory>

#include "engine/core/Weak.h"
#include "engine/scene/Node.h"
#include "framework/scene/BaseSceneCtrlContext.h"
#include "framework/ui/UIView.h"

class BaseSceneCtrl : public engine::Component {
public:
    std::shared_ptr<BaseSceneCtrlContext> Context;
    // The loading overlay's view, or empty.
    engine::Weak<Orvel::UIFramework::UIView> LoadingView;

    // The context as its concrete class, or null.
    template <class T>
    T* ContextAs() const {
        return dynamic_cast<T*>(Context.get());
    }

    virtual void UnloadScene() {}
    virtual void PreLoad() {}

protected:
    // Clears SceneMagr's loading flag (the controllers' first frame ends with it).
    static void SceneReady();
    // SceneMagr::LoadScene, when a scene manager exists.
    static void LoadScene(std::shared_ptr<BaseSceneCtrlContext> context);
};
