/*
 * Looks up template widgets by path: the typed finders go through FindComponent and that through
 * Find, so a missing node is logged once and reaches the caller as null.
 */
#include "screens/common/ViewWidgets.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace ViewWidgets {

engine::Node* Find(engine::Node& root, std::string_view path) {
    engine::Node* node = root.Find(path);
    if (!node) Logger::Error("界面缺少节点: " + root.Path() + "/" + std::string(path));
    return node;
}

engine::Text* FindText(engine::Node& root, std::string_view path) { return FindComponent<engine::Text>(root, path); }
engine::Button* FindButton(engine::Node& root, std::string_view path) { return FindComponent<engine::Button>(root, path); }
engine::Toggle* FindToggle(engine::Node& root, std::string_view path) { return FindComponent<engine::Toggle>(root, path); }

// On false nothing was bound and the lookup has already logged why. Clearing first means binding
// again replaces the handler, where adding alone would run both on one click.
bool BindClick(engine::Node& root, std::string_view path, engine::UiEvent<>::Listener onClick) {
    engine::Button* button = FindButton(root, path);
    if (!button) return false;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(onClick));
    return true;
}

}  // namespace ViewWidgets
