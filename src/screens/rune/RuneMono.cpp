#include "screens/rune/RuneMono.h"

#include <string>

#include "core/rune/BaseRune.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Templates.h"
#include "engine/tween/NodeTweens.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/common/Logger.h"

void RuneMono::Awake() {
    if (engine::Node* lightNode = GetNode().Find(kSelectLightPath)) {
        engine::CanvasGroup* group = lightNode->GetComponent<engine::CanvasGroup>();
        selectLightCanvasGroup = group != nullptr ? group : &lightNode->AddComponent<engine::CanvasGroup>();
        lightNode->SetActive(false);
    }
    runeDamageText = GetNode().Find(kDamageTextPath);
    Clear();
}

void RuneMono::OnDestroy() {
    _lightTween.Kill();
    _damageTween.Kill();
}

void RuneMono::SetRune(std::shared_ptr<BaseRune> rune) {
    if (!rune) {
        Clear();
        return;
    }
    _rune = std::move(rune);
}

void RuneMono::Clear() {
    _rune.reset();
    ClearJumpSelectState();
}

// ---- Light animations ------------------------------------------------------------------------------

void RuneMono::KillLightTween() {
    _lightTween.Kill();
    _lightTween = {};
}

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
    if (light == nullptr || !light->GetNode().ActiveSelf()) return;
    KillLightTween();
    light->GetNode().SetActive(false);
}

bool RuneMono::IsSelectedState() const {
    const engine::CanvasGroup* light = selectLightCanvasGroup.Get();
    return light != nullptr && light->GetNode().ActiveSelf();
}

void RuneMono::DamageAdditionAnim(float time) {
    engine::Node* number = runeDamageText.Get();
    if (number == nullptr) return;
    // A pulse still running first returns to its resting scale.
    _damageTween.Kill(true);
    const engine::Vector3 rest = number->Rect().LocalScale();
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.Append(engine::DOScale(*number, engine::Vector3{rest.x * 1.2f, rest.y * 1.2f, rest.z * 1.2f}, time / 2));
    sequence.Append(engine::DOScale(*number, rest, time / 2));
    _damageTween = sequence;
}

// ---- Copies ---------------------------------------------------------------------------------------------

RuneMono* RuneMono::CreateCopy(std::shared_ptr<BaseRune> rune) const {
    engine::Node* parent = GetNode().Parent();
    if (parent == nullptr) return nullptr;
    RuneMono* copy = nullptr;
    if (!_templateAsset.empty()) {
        std::string error;
        engine::Node* root = engine::Templates::Instantiate(_templateAsset, parent, &error);
        if (root == nullptr) {
            Logger::Error("符文格子复制失败: " + error);
            return nullptr;
        }
        copy = root->GetComponent<RuneMono>();
        if (copy == nullptr) copy = &root->AddComponent<RuneMono>();
    } else {
        copy = &engine::Node::Create(GetNode().Name() + "_Copy", parent).AddComponent<RuneMono>();
    }
    const engine::RectTransform& from = GetNode().Rect();
    engine::RectTransform& to = copy->GetNode().Rect();
    to.SetAnchors(from.AnchorMin(), from.AnchorMax());
    to.SetPivot(from.Pivot());
    to.SetAnchoredPosition(from.AnchoredPosition());
    to.SetSizeDelta(from.SizeDelta());
    to.SetLocalScale(from.LocalScale());
    to.SetLocalRotation(from.LocalRotation());
    copy->GetNode().SetAsLastSibling();
    copy->SetPos(_pos);
    copy->SetTemplateAsset(_templateAsset);
    copy->SetRune(std::move(rune));
    return copy;
}

void RuneMono::RegisterComponents(engine::ComponentRegistry& registry) { registry.RegisterType<RuneMono>("RuneMono"); }
