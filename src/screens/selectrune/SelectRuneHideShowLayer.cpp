/*
 * Switches the dialog between its folded and unfolded pose and keeps the two hint arrows in step.
 * The _hide flag holds the current state and decides which clip and which stored key a press uses.
 * Reset sets the flag without playing a clip, while HideOrShow plays one; both finish with
 * ResetGuideArrow, which reads the flag and the stored keys.
 */
#include "screens/selectrune/SelectRuneHideShowLayer.h"

#include "core/archive/PPW.h"
#include "engine/anim/Animation.h"
#include "engine/scene/Node.h"
#include "guide/GuideFlow.h"
#include "guide/GuideMagr.h"

SelectRuneHideShowLayer::SelectRuneHideShowLayer(engine::Animation* anim, engine::Node* hideArrow, engine::Node* showArrow,
                                                 std::string hideAnim, std::string showAnim)
    : Anim(anim), hideGuideArrow(hideArrow), showGuideArrow(showArrow), hideAnimName(std::move(hideAnim)), showAnimName(std::move(showAnim)) {}

void SelectRuneHideShowLayer::Reset() {
    _hide = false;
    ResetGuideArrow();
}

void SelectRuneHideShowLayer::HideOrShow() {
    // Uses the state before the flip below: a press while unfolded stores the hide key. It must be
    // stored before ResetGuideArrow, which would otherwise keep that arrow for the next time.
    PPW::SetBool(_hide ? kClickShowKey : kClickHideKey, true);
    if (engine::Animation* anim = Anim.Get()) anim->Play(_hide ? showAnimName : hideAnimName);
    _hide = !_hide;
    ResetGuideArrow();
}

void SelectRuneHideShowLayer::ResetGuideArrow() {
    // The tutorial's own pointers take over while the first battle's guide runs.
    const GuideFlow* guiding = GuideMagr::HasIns() ? GuideMagr::Ins().GuidingFlow() : nullptr;
    const bool guide = guiding != nullptr && guiding->FlowType() == GuideFlowType::BattleGuide;
    if (engine::Node* arrow = hideGuideArrow.Get()) arrow->SetActive(!guide && !_hide && !PPW::GetBool(kClickHideKey));
    if (engine::Node* arrow = showGuideArrow.Get()) arrow->SetActive(!guide && _hide && !PPW::GetBool(kClickShowKey));
}
