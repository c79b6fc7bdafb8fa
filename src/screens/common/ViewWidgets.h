#pragma once
// ViewWidgets: how a view finds the widgets of its template by child path. Each lookup logs
// "界面缺少节点: <view path>/<path>" (or the missing component) and answers null, so a template
// that lost a widget shows as an error naming it, never a crash.

#include <string>
#include <string_view>

#include "engine/scene/Node.h"
#include "engine/ui/UiEvent.h"
#include "framework/common/Logger.h"
#include "framework/common/TypeName.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

namespace ViewWidgets {

engine::Node* Find(engine::Node& root, std::string_view path);

// The component of type T on the node at `path`.
template <class T>
T* FindComponent(engine::Node& root, std::string_view path) {
    engine::Node* node = Find(root, path);
    if (!node) return nullptr;
    T* component = node->GetComponent<T>();
    if (!component) Logger::Error("界面节点缺少" + TypeName::ClassName<T>() + "组件: " + node->Path());
    return component;
}

engine::Text* FindText(engine::Node& root, std::string_view path);
engine::Button* FindButton(engine::Node& root, std::string_view path);
engine::Toggle* FindToggle(engine::Node& root, std::string_view path);

// Replaces the button's click listeners by `onClick`; false when the button is missing.
bool BindClick(engine::Node& root, std::string_view path, engine::UiEvent<>::Listener onClick);

}  // namespace ViewWidgets
