/*
 * Keeps a process-wide table of guide anchors, looked up by view and then by name, and works out
 * where a text box goes beside its target. Registration stores weak handles; GetObj reads them
 * back through GetViewsObj, so a caller gets a live node or null. The placement arithmetic does
 * not touch the table.
 */
#include "guide/GuideUtils.h"

#include <algorithm>

#include "config/ConfGuideDataCache.h"
#include "engine/core/GlobalState.h"
#include "engine/core/Weak.h"
#include "engine/scene/Node.h"
#include "widgets/Dictionary.h"

namespace {

using Anchors = Dictionary<ConfigData::Conf_View_Enum, std::string, engine::Weak<engine::Node>>;

Anchors& ViewObjDic() {
    static Anchors anchors;
    // A function-local static, so the first use of the table also registers ResetState, once.
    [[maybe_unused]] static const bool registered = engine::GlobalState::Register(&GuideUtils::ResetState);
    return anchors;
}

// Clamps `value` into [low, high]; a box wider than the room is centred in it.
float ClampInto(float value, float low, float high) {
    // std::clamp is undefined when low exceeds high, so this case goes first: a 260 wide box on a
    // 300 wide canvas gives low 180 and high 120, hence 150.
    if (low > high) return (low + high) / 2;
    return std::clamp(value, low, high);
}

}  // namespace

void GuideUtils::ResetState() { ViewObjDic().Clear(); }

void GuideUtils::RegisterObj(ConfigData::Conf_View_Enum view, const std::string& name, engine::Node* obj) {
    ViewObjDic().SetItem(view, name, engine::Weak<engine::Node>(obj));
}

void GuideUtils::UnRegisterAllObj(ConfigData::Conf_View_Enum view) { ViewObjDic().RemoveAll(view); }

engine::Node* GuideUtils::GetViewsObj(ConfigData::Conf_View_Enum view, const std::string& name) {
    engine::Node* node = ViewObjDic().Item(view, name).Get();
    // The handle may still resolve to a node already marked destroyed, so both tests are needed.
    return node != nullptr && !node->IsDestroyed() ? node : nullptr;
}

engine::Node* GuideUtils::GetObj(const ConfigData::Conf_Guide_Guide_Struct& data) {
    if (ConfGuideDataCache::GetView(data) == nullptr) return nullptr;
    return GetViewsObj(data.view(), data.uiObj());
}

engine::Vector2 GuideUtils::TextBoxCenter(engine::Vector2 targetCenter, engine::Vector2 targetSize, engine::Vector2 boxSize,
                                          bool inTop, float offset, engine::Vector2 canvasSize) {
    // A 200 high box above a 100 high target with offset 20 gets 100 + 50 + 20 = 170. For a target
    // centre at y 900 on a 1000 high canvas that is 1070, clamped below to 1000 - 100 - 50 = 850.
    const float distance = boxSize.y / 2 + targetSize.y / 2 + offset;
    engine::Vector2 center{targetCenter.x, targetCenter.y + (inTop ? distance : -distance)};
    center.x = ClampInto(center.x, kTextBoxMargin + boxSize.x / 2, canvasSize.x - boxSize.x / 2 - kTextBoxMargin);
    center.y = ClampInto(center.y, kTextBoxMargin + boxSize.y / 2, canvasSize.y - boxSize.y / 2 - kTextBoxMargin);
    return center;
}
