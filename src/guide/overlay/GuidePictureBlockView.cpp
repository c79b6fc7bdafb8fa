/*
 * Shows one atlas sprite in an animated overlay that a tap closes. Display sets the sprite and its
 * ratio before the base class starts showing the view, EnterAnimEnd starts the idle time,
 * OnCloseClick pops the content, and ExitAnimEnd finishes the step. _showedTime links these: while
 * it is negative, taps are ignored.
 */
#include "guide/overlay/GuidePictureBlockView.h"

#include "config/ResourcesPath.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteCache.h"
#include "framework/ui/UIManager.h"
#include "guide/overlay/GuideOverlay.h"
#include "guide/overlay/GuidePictureUIContent.h"
#include "widgets/AspectRatioFitter.h"

void GuidePictureBlockView::Awake() {
    AnimUIView::Awake();
    engine::Node& root = GetNode();
    if (engine::Node* node = root.Find("Panel/Picture")) {
        picture = node->GetComponent<engine::Image>();
        fitter = node->GetComponent<AspectRatioFitter>();
    }
    if (engine::Node* mask = root.Find("Mask")) {
        if (auto* button = mask->GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnCloseClick(); });
    }
}

void GuidePictureBlockView::Display(const Orvel::UIFramework::UIContentPtr& uiContent) {
    _showedTime = -1;
    const auto* content = dynamic_cast<const GuidePictureUIContent*>(uiContent.get());
    engine::Image* image = picture.Get();
    if (content != nullptr && content->Step && image != nullptr) {
        const auto& names = content->Step->Data().argStringList();
        engine::SpritePtr sprite =
            names.empty() ? nullptr : engine::SpriteCache::GetSprite(ResourcesPath::GuideAltasPath, names[0]);
        // Set even when null, so that a picture from an earlier showing does not remain.
        image->SetSprite(sprite);
        // The height test prevents a division by zero; an 800 by 400 sprite gives a ratio of 2.
        if (AspectRatioFitter* fit = fitter.Get(); fit != nullptr && sprite && sprite->Size().y > 0) {
            fit->SetAspectRatio(sprite->Size().x / sprite->Size().y);
        }
    }
    AnimUIView::Display(uiContent);
}

void GuidePictureBlockView::EnterAnimEnd(const Orvel::UIFramework::UIContentPtr& uiContent) {
    _showedTime = GuideOverlay::Now();
    AnimUIView::EnterAnimEnd(uiContent);
}

void GuidePictureBlockView::OnCloseClick() {
    // A content already being popped is left alone, so it is not popped a second time.
    if (!UIContent || UIContent->popping || !GuideOverlay::IdlePassed(_showedTime)) return;
    // Makes IdlePassed fail for further taps until the next EnterAnimEnd.
    _showedTime = -1;
    Orvel::UIFramework::UIManager::Pop(std::static_pointer_cast<GuidePictureUIContent>(UIContent));
}

void GuidePictureBlockView::ExitAnimEnd(const Orvel::UIFramework::UIContentPtr& uiContent) {
    AnimUIView::ExitAnimEnd(uiContent);
    // A cast that fails gives null, and then no step is finished.
    if (const auto* content = dynamic_cast<const GuidePictureUIContent*>(uiContent.get())) {
        GuideOverlay::FinishStepIfDef(content->Step);
    }
}
