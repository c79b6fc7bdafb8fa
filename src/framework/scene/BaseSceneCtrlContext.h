#pragma once
// BaseSceneCtrlContext: the parameters of one scene change, handed to SceneMagr::LoadScene. A
// context names the scene to show, the loading overlay to show meanwhile (if any) and the class
// of the controller that builds the scene's screens. Each scene has its own context class; the
// battle's also carries the save to resume. Contexts are shared: the scene manager keeps the
// current one and gives it to the controller.
//
// SceneCtrlType describes the controller class: how to find it on the scene's root and how to add
// it there. The base context names BaseSceneCtrl, which cannot be added (a context that forgot
// to name its controller makes the scene change fail with "场景控制未找到 - BaseSceneCtrl").

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "framework/common/TypeName.h"
#include "framework/ui/AbsUIContent.h"

class BaseSceneCtrl;

struct SceneCtrlType {
    std::string name;
    // The controller component on a scene root, or null.
    BaseSceneCtrl* (*find)(engine::Node& root) = nullptr;
    // Adds one to the root; null for a class that cannot be added.
    BaseSceneCtrl* (*add)(engine::Node& root) = nullptr;

    template <class T>
    static SceneCtrlType Of() {
        return {TypeName::ClassName<T>(), [](engine::Node& root) -> BaseSceneCtrl* { return root.GetComponent<T>(); },
                [](engine::Node& root) -> BaseSceneCtrl* { return &root.AddComponent<T>(); }};
    }
};

class BaseSceneCtrlContext {
public:
    virtual ~BaseSceneCtrlContext() = default;

    // The scene to load, a node name of the scene graph ("Battle Scene").
    virtual std::string sceneName() const { return "Base Scene"; }
    // The content of the overlay shown while the scene loads; null for none.
    virtual Orvel::UIFramework::UIContentPtr LoadingUIContext() const { return nullptr; }
    virtual SceneCtrlType ctrlType() const;
};
