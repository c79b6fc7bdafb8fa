/*
 * Shows a line of text in an animated bubble and closes it on a tap. Display fills in the text,
 * EnterAnimEnd stores the time from which the idle time counts, OnCloseClick pops the content, and
 * ExitAnimEnd finishes the step once the bubble has gone.
 */
#include "guide/overlay/GuideTalkBlockView.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIManager.h"
#include "guide/overlay/GuideOverlay.h"
#include "guide/overlay/GuideTalkUIContent.h"

void GuideTalkBlockView::Awake() {
    AnimUIView::Awake();
    engine::Node& root = GetNode();
    if (engine::Node* node = root.Find("Panel/Text")) contentText = node->GetComponent<engine::Text>();
    if (engine::Node* mask = root.Find("Mask")) {
        if (auto* button = mask->GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnCloseClick(); });
    }
}

void GuideTalkBlockView::Display(const Orvel::UIFramework::UIContentPtr& uiContent) {
    _showedTime = -1;
    if (const auto* content = dynamic_cast<const GuideTalkUIContent*>(uiContent.get())) {
        // Filled in before the base Display, so the bubble does not enter with the previous text.
        if (engine::Text* text = contentText.Get()) text->SetText(content->Content);
    }
    AnimUIView::Display(uiContent);
}

void GuideTalkBlockView::EnterAnimEnd(const Orvel::UIFramework::UIContentPtr& uiContent) {
    _showedTime = GuideOverlay::Now();
    AnimUIView::EnterAnimEnd(uiContent);
}

void GuideTalkBlockView::OnCloseClick() {
    if (!UIContent || UIContent->popping || !GuideOverlay::IdlePassed(_showedTime)) return;
    // Back to the not-yet-shown value, so a second tap during the exit does nothing.
    _showedTime = -1;
    Orvel::UIFramework::UIManager::Pop(std::static_pointer_cast<GuideTalkUIContent>(UIContent));
}

void GuideTalkBlockView::ExitAnimEnd(const Orvel::UIFramework::UIContentPtr& uiContent) {
    AnimUIView::ExitAnimEnd(uiContent);
    if (const auto* content = dynamic_cast<const GuideTalkUIContent*>(uiContent.get())) {
        // The content may carry no step; FinishStepIfDef returns at once on null.
        GuideOverlay::FinishStepIfDef(content->Step);
    }
}
