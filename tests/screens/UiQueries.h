#pragma once
// What a test asks of the screens on show: the UI node at a path below the UI root
// ("SettingDialogView/Panel/CloseButton"), its component, its text, whether it is shown, and a
// press of its button. A base of the screen fixtures.

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"

namespace gametest {

struct UiQueries {
    // The node at `path` below the UI root, or null.
    static engine::Node* UiNode(const std::string& path) { return Orvel::UIFramework::UIManager::Ins().UIRoot().Find(path); }
    template <class T>
    static T* Ui(const std::string& path) {
        engine::Node* node = UiNode(path);
        return node ? node->GetComponent<T>() : nullptr;
    }
    // Clicks the button at `path` (false when it is missing or not clickable).
    static bool Press(const std::string& path) {
        engine::Button* button = Ui<engine::Button>(path);
        if (!button) return false;
        button->Press();
        return true;
    }
    static std::string TextAt(const std::string& path) {
        engine::Text* text = Ui<engine::Text>(path);
        return text ? text->GetText() : "<missing " + path + ">";
    }
    static bool ActiveAt(const std::string& path) {
        engine::Node* node = UiNode(path);
        return node && node->ActiveInHierarchy();
    }
};

}  // namespace gametest
