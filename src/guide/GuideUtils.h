#pragma once
// GuideUtils: the guide anchors — the controls the screens offer the tutorial to point at, by
// (screen, name) — and the placement of the highlight overlay's text box.
//
// Screens register their anchors when they are about to be shown (and some as the battle goes
// on: the first empty cell each spin, a lit cell, a new item) and drop all of a screen's anchors
// when it closes. Registering a name again for the same screen replaces the earlier object. The
// map holds weak handles: a destroyed control reads as absent. Process-wide state, registered
// with engine::GlobalState.

#include <string>

#include "config/ConfigData/Conf_Guide_Guide.h"
#include "config/ConfigData/Conf_View.h"
#include "engine/core/Math.h"

namespace engine {
class Node;
}

class GuideUtils {
public:
    static void RegisterObj(ConfigData::Conf_View_Enum view, const std::string& name, engine::Node* obj);
    static void UnRegisterAllObj(ConfigData::Conf_View_Enum view);
    // The registered object, or null when there is none (or it was destroyed).
    static engine::Node* GetViewsObj(ConfigData::Conf_View_Enum view, const std::string& name);

    // The anchor m_uiObj of the step's screen while that screen is shown, else null.
    static engine::Node* GetObj(const ConfigData::Conf_Guide_Guide_Struct& data);

    // Margin between the highlight text box and the canvas edges.
    static constexpr float kTextBoxMargin = 50;

    // Where the text box's centre goes (canvas units, origin bottom-left): on the target's
    // centre, then above it (inTop) or below it by half the box's height + half the target's
    // height + offset, then clamped inside the canvas with kTextBoxMargin on every side.
    static engine::Vector2 TextBoxCenter(engine::Vector2 targetCenter, engine::Vector2 targetSize, engine::Vector2 boxSize,
                                         bool inTop, float offset, engine::Vector2 canvasSize);

    static void ResetState();
};
