/*
 * Runs one rune cell: it shows a rune, follows that rune's change events, lights up as a possible
 * destination and turns a click into placing, using, merging or replacing. Awake binds the
 * widgets, and code that touches them skips the ones that are absent. SetRune and Clear keep the
 * held rune and its event subscription in step. TryStress sets the highlight state, and OnClick
 * acts only while that state is set, with the same priority of use over merge. CreateCopy builds a
 * display-only twin with a disabled button, which its caller has to destroy.
 */
#include "screens/rune/RuneMono.h"

#include <string>

#include "config/ConfRuneColorTypeDataCache.h"
#include "config/ConfRuneDataCache.h"
#include "config/ConfRuneTypeDataCache.h"
#include "config/ResourcesPath.h"
#include "core/effect/EffectExecutor.h"
#include "core/rune/BaseRune.h"
#include "core/rune/ConfCanUsedEffectDataCache.h"
#include "core/rune/RunePlatform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/Text.h"
#include "framework/common/Logger.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"
#include "framework/sound/SoundMagr.h"
#include "framework/ui/UIManager.h"
#include "screens/common/LoadedTemplate.h"
#include "screens/contents/RuneDetailsUIContent.h"
#include "widgets/LongClickButton.h"
#include "widgets/SpriteByQuality.h"

using Orvel::Event::EventManager;

namespace {

// Gives null both for a missing node and for a missing component, so callers need a single check.
template <class T>
T* PartComponent(engine::Node& root, std::string_view path) {
    engine::Node* node = root.Find(path);
    return node != nullptr ? node->GetComponent<T>() : nullptr;
}

engine::Vector3 Uniform(float scale) { return {scale, scale, scale}; }

}  // namespace

void RuneMono::Awake() {
    engine::Node& root = GetNode();
    if (engine::Node* lightNode = root.Find(kSelectLightPath)) {
        engine::CanvasGroup* group = lightNode->GetComponent<engine::CanvasGroup>();
        // The select light is faded through a CanvasGroup, so one is added when the light's node
        // has none.
        selectLightCanvasGroup = group != nullptr ? group : &lightNode->AddComponent<engine::CanvasGroup>();
        // The node's active flag doubles as the selected state (IsSelectedState), so it has to
        // start inactive.
        lightNode->SetActive(false);
    }
    runeDamageText = root.Find(kDamageTextPath);
    qualityBg = PartComponent<engine::Image>(root, "QualityBg");
    iconObj = root.Find("Icon");
    icon = PartComponent<engine::Image>(root, "Icon/Image");
    runeTypeImage = PartComponent<engine::Image>(root, "TypeIcon");
    roundNumContainer = root.Find("RoundNum");
    roundText = PartComponent<engine::Text>(root, "RoundNum/Text");
    bulletNumContainer = root.Find("BulletNum");
    bulletText = PartComponent<engine::Text>(root, "BulletNum/Text");
    stressLightObj = root.Find("StressLight");
    // NotFull and Full are children of StressLight: they show only while the parent is active as
    // well.
    stressNotFullLightObj = root.Find("StressLight/NotFull");
    stressFullLightObj = root.Find("StressLight/Full");
    canMergeLightObj = root.Find("MergeLight");
    canUseLightObj = root.Find("UseLight");
    if (LongClickButton* button = root.GetComponent<LongClickButton>()) {
        btn = button;
        // Clearing the listeners first makes one press call each handler once, even if the button
        // already had some. The lambdas capture the bare `this`, which works because the button
        // sits on this same node.
        button->onClick.RemoveAllListeners();
        button->onLongClick.RemoveAllListeners();
        button->onLongClickUp.RemoveAllListeners();
        button->onClick.AddListener([this] { OnClick(); });
        button->onLongClick.AddListener([this] { OnLongClick(); });
        button->onLongClickUp.AddListener([this] { OnLongClickUp(); });
    }
    // Runs after the lookups above, since it resets the widgets through the references they fill.
    Clear();
    ClearStressState();
}

void RuneMono::OnDestroy() {
    // The rune is shared and can outlive the cell, so its events must stop pointing here.
    Unlisten();
    _lightTween.Kill();
    _damageTween.Kill();
    _counterTween.Kill();
    // The release that normally closes the panel will no longer reach this cell, so an open panel
    // is closed here.
    if (_details) Orvel::UIFramework::UIManager::Pop(std::move(_details));
}

// ---- Showing a rune -----------------------------------------------------------------------------

void RuneMono::Listen(BaseRune* rune) {
    // Dropping the previous subscription first means at most one rune is listened to, and the same
    // rune is not attached twice.
    Unlisten();
    if (rune == nullptr) return;
    rune->OnAttributeChanged.Attach(this, &RuneMono::OnRuneAttributeChanged);
    rune->OnBuffChanged.Attach(this, &RuneMono::OnRuneBuffChanged);
    _listened = rune;
}

void RuneMono::Unlisten() {
    // _listened is a bare pointer kept valid by _rune, so this must run before _rune is reset or
    // replaced.
    if (_listened == nullptr) return;
    _listened->OnAttributeChanged.Detach(this, &RuneMono::OnRuneAttributeChanged);
    _listened->OnBuffChanged.Detach(this, &RuneMono::OnRuneBuffChanged);
    _listened = nullptr;
}

// Shows a rune, or empties the cell for null. With a rune, the select light and the stress lights
// are left as they are; Clear is what resets them.
void RuneMono::SetRune(std::shared_ptr<BaseRune> rune) {
    // Must come before _rune is reassigned: that may free the old rune while _listened still
    // points at it.
    Unlisten();
    if (!rune) {
        Clear();
        return;
    }
    _rune = std::move(rune);
    Listen(_rune.get());
    const BaseRune& shown = *_rune;
    if (engine::Image* image = icon.Get())
        image->SetSprite(engine::SpriteCache::GetSprite(ResourcesPath::RuneIconAltasPath, shown.IconName()));
    if (engine::Image* frame = qualityBg.Get(); frame != nullptr && _qualitySprites)
        frame->SetSprite((*_qualitySprites)[shown.RuneQuality()]);
    if (engine::Image* type = runeTypeImage.Get())
        type->SetSprite(engine::SpriteCache::GetSprite(ResourcesPath::RuneAttributeIconAltasPath,
                                                       ConfRuneTypeDataCache::GetSpriteName(shown.RuneType())));
    RefreshDamage();
    RefreshColor();
    // No pulse here, because the counters are being shown for the first time and have not changed.
    SetRightTop(&shown, false);
    // Turns back on the parts that Clear hides when the cell is emptied.
    if (engine::Image* type = runeTypeImage.Get()) type->GetNode().SetActive(true);
    if (engine::Node* container = iconObj.Get()) container->SetActive(true);
    if (engine::Node* number = runeDamageText.Get()) number->SetActive(true);
}

void RuneMono::Clear() {
    Unlisten();
    _rune.reset();
    if (engine::Image* image = icon.Get()) image->SetSprite(nullptr);
    if (engine::Node* container = iconObj.Get()) container->SetActive(false);
    if (engine::Image* type = runeTypeImage.Get()) type->GetNode().SetActive(false);
    if (engine::Node* number = runeDamageText.Get(); number != nullptr && number->GetComponent<engine::Text>() != nullptr)
        number->SetActive(false);
    if (engine::Node* counter = roundNumContainer.Get()) counter->SetActive(false);
    if (engine::Node* counter = bulletNumContainer.Get()) counter->SetActive(false);
    // An empty cell wears the white quality frame.
    if (engine::Image* frame = qualityBg.Get(); frame != nullptr && _qualitySprites)
        frame->SetSprite((*_qualitySprites)[ConfigData::Conf_Qualitytype_Enum::QUALITY_WHITE]);
    ClearJumpSelectState();
    ClearStressState();
}

// May come before or after SetRune: a rune already shown gets its frame at once, otherwise the
// cell gets the white one.
void RuneMono::SetQualitySprites(std::shared_ptr<const View::SpriteByQuality> sprites) {
    _qualitySprites = std::move(sprites);
    if (engine::Image* frame = qualityBg.Get(); frame != nullptr && _qualitySprites) {
        frame->SetSprite((*_qualitySprites)[_rune ? _rune->RuneQuality() : ConfigData::Conf_Qualitytype_Enum::QUALITY_WHITE]);
    }
}

void RuneMono::SetBgObj(engine::Node* bgObj) { _bgObj = bgObj; }

void RuneMono::RefreshDamage() {
    engine::Node* number = runeDamageText.Get();
    if (number == nullptr || !_rune) return;
    const long long damage = _rune->GetDamage();
    if (engine::Text* text = number->GetComponent<engine::Text>()) text->SetText(std::to_string(damage));
    // A pulse still running would overwrite the scale set below, so it is stopped first.
    _damageTween.Kill();
    // The comparison is strict: damage equal to kLargeDamage still gets scale 1. The scale set
    // here is the resting size that DamageAdditionAnim returns to.
    _damageScale = damage > kLargeDamage ? kLargeDamageScale : 1.0f;
    number->Rect().SetLocalScale(Uniform(_damageScale));
}

void RuneMono::RefreshColor() {
    engine::Node* number = runeDamageText.Get();
    engine::Text* text = number != nullptr ? number->GetComponent<engine::Text>() : nullptr;
    if (text != nullptr && _rune) text->SetColor(ConfRuneColorTypeDataCache::GetColor(_rune->RuneColorType()));
}

// Reads the widget, not the rune. Clear hides the number without erasing it, so the last text is
// still returned for an emptied cell.
std::string RuneMono::DamageTextShown() const {
    const engine::Node* number = runeDamageText.Get();
    const engine::Text* text = number != nullptr ? number->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->GetText() : std::string();
}

void RuneMono::OnRuneAttributeChanged() {
    RefreshColor();
    SetRightTop(_rune.get(), true);
}

void RuneMono::OnRuneBuffChanged() {
    // Has to run before the pulse, which takes the number's current scale as its rest. After
    // damage crosses the large limit, the pulse then plays around the new size.
    RefreshDamage();
    DamageAdditionAnim(kDamageAdditionTime);
    SetRightTop(_rune.get(), true);
}

void RuneMono::SetRightTop(const BaseRune* rune, bool playAnim) {
    engine::Node* round = roundNumContainer.Get();
    engine::Node* bullet = bulletNumContainer.Get();
    // Both counters are hidden first, so one that no longer applies does not stay behind from the
    // last update.
    if (round != nullptr) round->SetActive(false);
    if (bullet != nullptr) bullet->SetActive(false);
    if (rune == nullptr) return;
    // The limits differ: a round count shows only above 0, while a bullet count also shows at 0
    // and is hidden only when negative.
    if (rune->EffectNeedRoundNum() > 0 && round != nullptr) {
        if (engine::Text* text = roundText.Get()) text->SetText(std::to_string(rune->EffectNeedRoundNum()));
        round->SetActive(true);
        if (playAnim) PulseCounter(round);
    }
    if (rune->EffectNeedBulletNum() >= 0 && bullet != nullptr) {
        if (engine::Text* text = bulletText.Get()) text->SetText(std::to_string(rune->EffectNeedBulletNum()));
        bullet->SetActive(true);
        // An empty counter dims; one with bullets pulses.
        if (auto* group = bullet->GetComponent<engine::CanvasGroup>()) group->alpha = rune->EffectNeedBulletNum() == 0 ? 0.55f : 1.0f;
        if (playAnim) PulseCounter(bullet);
    }
}

void RuneMono::PulseCounter(engine::Node* counter) {
    _counterTween.Kill(true);
    // Starting from scale 1 keeps quick changes in a row from adding up. The pulse then takes 0.12
    // s up to 1.35 and 0.18 s back, 0.3 s in all.
    counter->Rect().SetLocalScale(Uniform(1));
    _counterTween = engine::Sequence::Create()
                        .Append(engine::DOScale(*counter, 1.35f, 0.12f))
                        .Append(engine::DOScale(*counter, 1.0f, 0.18f));
}

void RuneMono::DisableBtn() {
    _btnEnabled = false;
    if (LongClickButton* button = btn.Get()) button->SetInteractable(false);
}

// ---- Highlights -------------------------------------------------------------------------------------

void RuneMono::TryStress() {
    // Chooses this cell's highlight for the rune being selected. On a full platform any cell
    // lights up, since an occupied one can be replaced. With room left, empty cells light as
    // places and occupied ones only for use or merge, so the others cannot be clicked.
    const RunePlatform* platform = RunePlatform::Current();
    const BaseRune* selecting = platform != nullptr ? platform->SelectingRune() : nullptr;
    // Returns without touching a highlight that is already on; ClearStressState is what removes
    // it.
    if (selecting == nullptr) return;
    if (platform->IsFull()) {
        // The cell's rune goes first and the selected one second, the same order that OnClick uses
        // when it merges.
        const bool canMerge = _rune && ConfRuneDataCache::Merge(_rune->ConfId(), selecting->ConfId()) != nullptr;
        const bool canUse = _rune && ConfCanUsedEffectDataCache::CanUseTo(*selecting, *_rune);
        ApplyStress(canMerge, canUse);
        return;
    }
    if (!_rune) {
        ApplyStress(false, false);
        return;
    }
    // Use is tested before merge, which matches ApplyStress and OnClick, so the light shown agrees
    // with what a click does.
    if (ConfCanUsedEffectDataCache::CanUseTo(*selecting, *_rune)) ApplyStress(false, true);
    else if (ConfRuneDataCache::Merge(_rune->ConfId(), selecting->ConfId()) != nullptr) ApplyStress(true, false);
}

void RuneMono::SetLight(engine::Node* light, bool on) {
    if (light != nullptr) light->SetActive(on);
}

void RuneMono::ApplyStress(bool canMerge, bool canUse) {
    // All three lights go off first, so at most one kind is lit when the cell changes from one to
    // another.
    SetLight(stressLightObj.Get(), false);
    SetLight(canMergeLightObj.Get(), false);
    SetLight(canUseLightObj.Get(), false);
    if (canUse) {
        SetLight(canUseLightObj.Get(), true);
        // Set before the event is dispatched, so a handler that asks this cell already gets the
        // new state.
        _stressKind = StressKind::Use;
        EventManager::Dispatch(RuneCanUsedEve(this));
        return;
    }
    if (canMerge) {
        SetLight(canMergeLightObj.Get(), true);
        _stressKind = StressKind::Merge;
        EventManager::Dispatch(RuneCanMergeEve(this));
        return;
    }
    const RunePlatform* platform = RunePlatform::Current();
    const bool full = platform != nullptr && platform->IsFull();
    _stressKind = StressKind::Place;
    SetLight(stressLightObj.Get(), true);
    SetLight(stressNotFullLightObj.Get(), !full);
    SetLight(stressFullLightObj.Get(), full);
    // While there is room the background is hidden under the place light; on a full platform it
    // stays visible. ClearStressState turns it back on.
    SetLight(_bgObj.Get(), full);
}

void RuneMono::ClearStressState() {
    // The NotFull and Full children need no reset: they disappear with their parent, and
    // ApplyStress sets both before they show again.
    SetLight(stressLightObj.Get(), false);
    SetLight(canMergeLightObj.Get(), false);
    SetLight(canUseLightObj.Get(), false);
    SetLight(_bgObj.Get(), true);
    _stressKind = StressKind::None;
}

bool RuneMono::IsStressState() const { return _stressKind != StressKind::None; }

bool RuneMono::IsMergeLit() const { return _stressKind == StressKind::Merge; }

bool RuneMono::IsUseLit() const { return _stressKind == StressKind::Use; }

// ---- Placement -------------------------------------------------------------------------------------

void RuneMono::OnClick() {
    RunePlatform* platform = RunePlatform::Current();
    // A click counts only on a lit cell while a rune is being selected, so normal taps on the
    // board do nothing.
    if (!IsStressState() || platform == nullptr || platform->SelectingRune() == nullptr) return;
    // Holds the selected rune through the whole placement, even if the platform drops its
    // selection on the way.
    const std::shared_ptr<BaseRune> selecting = platform->SelectingRuneShared();
    SoundMagr::PlayByID(ConfigData::Conf_MusicDetail_Enum::ButtonClick_1);
    // Replacing is the last resort. It is reached by an occupied cell lit as a place, which
    // TryStress does only when the platform is full.
    if (!_rune) AddRune(selecting);
    else if (ConfCanUsedEffectDataCache::CanUseTo(*selecting, *_rune)) UsedTo(selecting, *_rune);
    else if (ConfRuneDataCache::Merge(_rune->ConfId(), selecting->ConfId()) != nullptr) Merge(*_rune, *selecting);
    else ReplaceRune(selecting);
    // Sent after the chosen branch has returned, whichever it was. InsertedRuneToPlatformEve is
    // separate and comes from InsertRuneFinish.
    EventManager::Dispatch<RuneBeforeInsertToPlatformEve>();
}

void RuneMono::AddRune(std::shared_ptr<BaseRune> rune) {
    RunePlatform* platform = RunePlatform::Current();
    if (platform == nullptr || !rune) return;
    // The platform gets only the rune, so the position has to be in it before the call.
    rune->SetPos(_pos);
    // The callback owns the rune and does not capture the cell, so it still works if the cell is
    // destroyed before it runs.
    platform->AddOrReplaceRune(rune, [rune] { InsertRuneFinish(rune); }, false);
}

// Same path as AddRune: the rune takes this cell's position and the platform handles the one
// already there.
void RuneMono::ReplaceRune(std::shared_ptr<BaseRune> rune) { AddRune(std::move(rune)); }

void RuneMono::Merge(const BaseRune& rune1, const BaseRune& rune2) {
    RunePlatform* platform = RunePlatform::Current();
    // Both runes are needed only for this lookup. That matters because rune1 refers to the rune
    // this cell holds, which the platform call below may replace.
    const ConfigData::Conf_Rune_Struct* record = ConfRuneDataCache::Merge(rune1.ConfId(), rune2.ConfId());
    if (platform == nullptr || record == nullptr) return;
    // The result is built fresh from the merge record; beyond their ids, nothing of the two source
    // runes is carried over here.
    auto result = std::make_shared<BaseRune>(record->id());
    result->SetPos(_pos);
    platform->AddOrReplaceRune(result, [result] { InsertRuneFinish(result); }, true);
}

// The tool rune is not added to the platform here: it takes this cell's position and its effects
// are run through the executor.
void RuneMono::UsedTo(std::shared_ptr<BaseRune> toolRune, const BaseRune&) {
    if (!toolRune) return;
    toolRune->SetPos(_pos);
    // Comes before SortAndExecute so that anything it queues is part of that run.
    toolRune->OnUsed();
    EffectExecutor* executor = EffectExecutor::Ins();
    if (executor == nullptr) return;
    executor->SortAndExecute();
    if (executor->IsExecuting()) InsertRuneFinish(toolRune);
    else executor->OnEffectQueueExecuteFinish.Attach([toolRune] { InsertRuneFinish(toolRune); });
}

void RuneMono::InsertRuneFinish(const std::shared_ptr<BaseRune>& insertRune) {
    // The event carries a bare pointer; the caller's shared_ptr keeps the rune alive while this
    // call runs.
    EventManager::Dispatch(InsertedRuneToPlatformEve(insertRune.get()));
}

// ---- Details ---------------------------------------------------------------------------------------

void RuneMono::OnLongClick() {
    // An empty cell has nothing to describe, so a long press opens no panel.
    if (!_rune) return;
    // Closes a panel left from an earlier press, so one cell does not have two open.
    if (_details) Orvel::UIFramework::UIManager::Pop(std::move(_details));
    _details = std::make_shared<RuneDetailsUIContent>(true, std::vector<std::shared_ptr<BaseRune>>{_rune});
    // A missing details view is logged by the manager; the cell goes on as before.
    if (Orvel::UIFramework::UIManager::Push(_details) == nullptr) _details.reset();
}

void RuneMono::OnLongClickUp() {
    if (_details) Orvel::UIFramework::UIManager::Pop(std::move(_details));
    // Makes sure the pointer is empty whatever Pop did with it, so OnDestroy does not pop the same
    // panel again.
    _details.reset();
}

// ---- Light animations ------------------------------------------------------------------------------

void RuneMono::KillLightTween() {
    // Stops without completing, unlike the Kill(true) calls for the pulses: the callback that
    // hides the light must not be triggered as a new one starts.
    _lightTween.Kill();
    _lightTween = {};
}

// Fades the select light in over half of animTime, then either leaves it on or fades it out and
// hides it. With 0.2 that is 0.1 s each way; with stayOn it is at full strength after 0.1 s.
void RuneMono::PlayLight(float animTime, bool stayOn) {
    KillLightTween();
    engine::CanvasGroup* light = selectLightCanvasGroup.Get();
    if (light == nullptr) return;
    light->alpha = 0;
    light->GetNode().SetActive(true);
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.Append(engine::DOFade(*light, 1, animTime / 2));
    if (!stayOn) {
        sequence.Append(engine::DOFade(*light, 0, animTime / 2));
        // Captures a weak reference because the light may be destroyed before the sequence ends.
        sequence.AppendCallback([weak = selectLightCanvasGroup] {
            if (engine::CanvasGroup* group = weak.Get()) group->GetNode().SetActive(false);
        });
    }
    _lightTween = sequence;
}

void RuneMono::OnLottoJumpAnim(float animTime, bool selected) { PlayLight(animTime, selected); }

void RuneMono::OnConditionSuccessAnim(float animTime) { PlayLight(animTime, false); }

void RuneMono::OnTrigCombineAnim(float animTime) { PlayLight(animTime, false); }

void RuneMono::ClearJumpSelectState() {
    engine::CanvasGroup* light = selectLightCanvasGroup.Get();
    // An inactive light has already finished or was never started, so there is nothing to stop.
    if (light == nullptr || !light->GetNode().ActiveSelf()) return;
    // The fade is stopped first, so it does not go on changing a hidden light.
    KillLightTween();
    light->GetNode().SetActive(false);
}

// Also true during a passing jump, because it reads only whether the light's node is active.
bool RuneMono::IsSelectedState() const {
    const engine::CanvasGroup* light = selectLightCanvasGroup.Get();
    return light != nullptr && light->GetNode().ActiveSelf();
}

void RuneMono::DamageAdditionAnim(float time) {
    engine::Node* number = runeDamageText.Get();
    if (number == nullptr) return;
    // A pulse still running first returns to its resting scale.
    _damageTween.Kill(true);
    // Read after the kill on purpose: a scale caught mid-pulse, say 1.1, would become the new rest
    // and the number would grow with repeated hits. From a rest of 1 the pulse goes to 1.2 and
    // back.
    const engine::Vector3 rest = number->Rect().LocalScale();
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.Append(engine::DOScale(*number, engine::Vector3{rest.x * 1.2f, rest.y * 1.2f, rest.z * 1.2f}, time / 2));
    sequence.Append(engine::DOScale(*number, rest, time / 2));
    _damageTween = sequence;
}

// ---- Copies ---------------------------------------------------------------------------------------------

RuneMono* RuneMono::CreateCopy(std::shared_ptr<BaseRune> rune) const {
    // The copy is placed beside the original under the same parent, so a cell without a parent
    // cannot be copied.
    engine::Node* parent = GetNode().Parent();
    if (parent == nullptr) return nullptr;
    RuneMono* copy = nullptr;
    if (_template) {
        std::string error;
        engine::Node* root = _template->Instantiate(parent, &error);
        if (root == nullptr) {
            Logger::Error("符文格子复制失败: " + error);
            return nullptr;
        }
        copy = root->GetComponent<RuneMono>();
        if (copy == nullptr) copy = &root->AddComponent<RuneMono>();
    } else {
        // Without a template the copy is a new node that carries only this component.
        copy = &engine::Node::Create(GetNode().Name() + "_Copy", parent).AddComponent<RuneMono>();
    }
    const engine::RectTransform& from = GetNode().Rect();
    engine::RectTransform& to = copy->GetNode().Rect();
    // Anchors and pivot go first, because the anchored position and size delta set next are
    // measured against them.
    to.SetAnchors(from.AnchorMin(), from.AnchorMax());
    to.SetPivot(from.Pivot());
    to.SetAnchoredPosition(from.AnchoredPosition());
    to.SetSizeDelta(from.SizeDelta());
    to.SetLocalScale(from.LocalScale());
    to.SetLocalRotation(from.LocalRotation());
    copy->GetNode().SetAsLastSibling();
    copy->SetPos(_pos);
    copy->SetTemplate(_template);
    // Given before SetRune, so the frame can be drawn in the copied rune's quality straight away.
    copy->SetQualitySprites(_qualitySprites);
    // The copy has the same board position as the original, so its button is switched off to keep
    // it from placing runes or opening details.
    copy->DisableBtn();
    // A null rune is allowed and gives a copy of an empty cell.
    copy->SetRune(std::move(rune));
    return copy;
}

void RuneMono::RegisterComponents(engine::ComponentRegistry& registry) { registry.RegisterType<RuneMono>("RuneMono"); }
