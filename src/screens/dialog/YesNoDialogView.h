#pragma once
// YesNoDialogView<Content>: the behaviour the three yes/no dialogs share — the question text, the
// yes button (with its video icon when the answer starts a rewarded video), the no button (hidden
// for a one-button message), the answers and the device keys. Content is one of
// CommonYesNoUIContent, CommonYesNoHasTitleUIContent, CommonYesNoTimeOutUIContent (they share
// the members content, yesString, yesIsADBtn, noString and callback).
//
// Widgets are found by child path below the view's root node:
//   Panel/Content                      Text    the question (contentText)
//   Panel/Buttons/YesButton            Button  → OnYes
//   Panel/Buttons/YesButton/Content    the yes button's content (rebuilt to fit its text)
//   …/YesButton/Content/Icon           the video icon (yesADIcon)
//   …/YesButton/Content/Text           Text    (yesText)
//   Panel/Buttons/NoButton             Button  → OnNo (noBtn)
//   Panel/Buttons/NoButton/Text        Text    (noText)
// "Panel" is the layout root (root). A missing widget is an error naming the view's path.
//
// Answers: the callback (if any) runs first, then the dialog pops its own content, so a callback
// that pushes another dialog pushes it above this one. Back answers no and enter answers yes,
// also when the no button is hidden. A content is answered at most once: answers while its
// callback runs, and once it is closing (also while the view, handed over to the next waiting
// question, still shows it), are ignored; the keys are still taken.

#include <optional>
#include <string>

#include "engine/core/Weak.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "framework/ui/AnimUIView.h"
#include "framework/ui/UIManager.h"
#include "screens/common/ViewWidgets.h"

template <class Content>
class YesNoDialogView : public Orvel::UIFramework::AnimUIView {
public:
    void Display(const Orvel::UIFramework::UIContentPtr& uiContent) override {
        AnimUIView::Display(uiContent);
        const Content* shown = Shown();
        if (!shown) return;
        SetText(contentText, shown->content);
        SetText(yesText, shown->yesString);
        if (engine::Node* icon = yesADIcon.Get()) icon->SetActive(shown->yesIsADBtn);
        const std::string noString = shown->noString.value_or("");
        SetText(noText, noString);
        if (engine::Node* no = noBtn.Get()) no->SetActive(!noString.empty());
        RebuildLayouts();
    }

    void OnYes() { Answer(true); }
    void OnNo() { Answer(false); }

    bool OnDeviceClickBack() override {
        OnNo();
        return true;
    }
    bool OnDeviceClickEnter() override {
        OnYes();
        return true;
    }

    engine::Weak<engine::Node> root;
    engine::Weak<engine::Text> contentText;
    engine::Weak<engine::Text> yesText;
    engine::Weak<engine::Node> yesADIcon;
    engine::Weak<engine::Node> noBtn;
    engine::Weak<engine::Text> noText;

protected:
    void Awake() override {
        AnimUIView::Awake();
        root = Find("Panel");
        contentText = FindText("Panel/Content");
        yesText = FindText("Panel/Buttons/YesButton/Content/Text");
        yesADIcon = Find("Panel/Buttons/YesButton/Content/Icon");
        noBtn = Find("Panel/Buttons/NoButton");
        noText = FindText("Panel/Buttons/NoButton/Text");
        BindButton("Panel/Buttons/YesButton", &YesNoDialogView::OnYes);
        BindButton("Panel/Buttons/NoButton", &YesNoDialogView::OnNo);
    }

    // The layouts after the texts changed: the layout root first, then the yes button's content.
    virtual void RebuildLayouts() {
        if (engine::Node* layoutRoot = root.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*layoutRoot);
        RebuildYesButton();
    }
    void RebuildYesButton() {
        engine::Node* icon = yesADIcon.Get();
        if (icon && icon->Parent()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*icon->Parent());
    }

    // Runs before the content is popped (the time-out dialog stops its countdown here).
    virtual void BeforeClose() {}

    const Content* Shown() const { return ContentAs<Content>(); }

    engine::Node* Find(const char* path) { return ViewWidgets::Find(GetNode(), path); }
    engine::Text* FindText(const char* path) { return ViewWidgets::FindText(GetNode(), path); }
    void BindButton(const char* path, void (YesNoDialogView::*answer)()) {
        ViewWidgets::BindClick(GetNode(), path, [this, answer] { (this->*answer)(); });
    }
    static void SetText(const engine::Weak<engine::Text>& text, const std::string& value) {
        if (engine::Text* label = text.Get()) label->SetText(value);
    }

private:
    void Answer(bool yes) {
        // Keep the content alive through the callback, which may push or pop anything.
        const Orvel::UIFramework::UIContentPtr content = UIContent;
        const Content* shown = Shown();
        if (!shown || content->popping || _answering) return;
        _answering = true;
        if (shown->callback) shown->callback(yes);
        BeforeClose();
        // The callback may have closed the dialog itself.
        if (!content->popping) Orvel::UIFramework::UIManager::Ins().DisableSelf(content);
        _answering = false;
    }

    // An answer's callback is running.
    bool _answering = false;
};
