/*
 * Gives each UI test a fresh Runtime and asset root, and lets it check what the UI manager did
 * through text labels. A test makes contents with Make, pushes them with PushAs, advances time
 * with Frames, then compares view hook calls, stack labels or sorting orders. SetUp changes
 * process-wide state (asset roots, the default component registry, the log callbacks), and
 * TearDown takes back the roots and the callback and resets the global state. Error messages
 * logged in between collect in errors.
 */
#pragma once
// Shared set-up for the UI framework tests: a Runtime with a Timer, the fixture view templates
// under tests/fixtures/ui, test content classes and a view that records its hook calls.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimComponents.h"
#include "engine/assets/Assets.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "framework/timer/Timer.h"
#include "framework/ui/AbsUIContent.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UiFrameworkComponents.h"
#include "engine/core/GlobalState.h"

namespace uitest {

using Orvel::UIFramework::AbsUIContent;
using Orvel::UIFramework::UIContentPtr;
using Orvel::UIFramework::UIContentType;
using Orvel::UIFramework::UIManager;
using Orvel::UIFramework::UIView;

// A content with a label, so the recorded hook calls say which request they were about.
class LabelledContent : public AbsUIContent {
public:
    explicit LabelledContent(std::string label) : label(std::move(label)) {}
    std::string label;
};

// A class name usable as a template argument, so each test content class is one alias.
template <std::size_t N>
struct FixedName {
    // N is deduced from the literal and counts its closing zero, so "HomeMainUIContent" gives N =
    // 18 and chars stays a terminated string. The members must be public for the type to serve as
    // a template argument.
    constexpr FixedName(const char (&text)[N]) { std::copy_n(text, N, chars); }
    char chars[N]{};
};

// The name is part of the type, so two aliases with the same UIContentType are still different
// classes.
template <UIContentType Type, FixedName Name>
class TestContent final : public LabelledContent {
public:
    using LabelledContent::LabelledContent;
    UIContentType ContentType() const override { return Type; }
    // The view stays valid for the whole program, because a template argument object has static
    // storage.
    std::string_view ClassName() const override { return Name.chars; }
};

using HomeMainUIContent = TestContent<UIContentType::UIView, "HomeMainUIContent">;
using BattleMainUIContent = TestContent<UIContentType::UIView, "BattleMainUIContent">;
using AlertUIContent = TestContent<UIContentType::DialogView, "AlertUIContent">;
using NoticeUIContent = TestContent<UIContentType::DialogView, "NoticeUIContent">;
using FadeUIContent = TestContent<UIContentType::DialogView, "FadeUIContent">;
using SlideUIContent = TestContent<UIContentType::DialogView, "SlideUIContent">;
using MissingUIContent = TestContent<UIContentType::DialogView, "MissingUIContent">;
using BrokenUIContent = TestContent<UIContentType::DialogView, "BrokenUIContent">;
using MaskUIContent = TestContent<UIContentType::BlockView, "MaskUIContent">;

// A null content or one without a label gives "-", so recording a hook call does not depend on the
// content's class.
inline std::string LabelOf(const UIContentPtr& content) {
    auto* labelled = dynamic_cast<LabelledContent*>(content.get());
    return labelled ? labelled->label : "-";
}

// Records "Hook:label" for every hook call, then does what the base view does.
class RecordingView : public UIView {
public:
    std::vector<std::string> calls;

    // Every override records before it calls the base, so a hook that the base call sets off in
    // turn is listed after the one that caused it.
    void BeforeDisplay(const UIContentPtr& c) override { Record("BeforeDisplay", c); UIView::BeforeDisplay(c); }
    void Display(const UIContentPtr& c) override { Record("Display", c); UIView::Display(c); }
    void Pause(const UIContentPtr& c) override { Record("Pause", c); UIView::Pause(c); }
    void Resume(const UIContentPtr& c) override { Record("Resume", c); UIView::Resume(c); }
    void Disable(const UIContentPtr& c) override { Record("Disable", c); UIView::Disable(c); }
    void AfterDisable(const UIContentPtr& c) override { Record("AfterDisable", c); UIView::AfterDisable(c); }
    void PlayExitAnim(const UIContentPtr& c) override { Record("PlayExitAnim", c); UIView::PlayExitAnim(c); }

    // Calls of one hook, as labels in call order.
    std::vector<std::string> LabelsOf(const std::string& hook) const {
        std::vector<std::string> labels;
        for (const std::string& call : calls) {
            // Matches only at position 0 and with the colon: "Display" picks "Display:A" and
            // returns "A", but passes over "BeforeDisplay:A".
            if (call.rfind(hook + ":", 0) == 0) labels.push_back(call.substr(hook.size() + 1));
        }
        return labels;
    }

private:
    void Record(const char* hook, const UIContentPtr& c) { calls.push_back(std::string(hook) + ":" + LabelOf(c)); }
};

// The battle screen's kind of view: rebuilt for every opening.
class DisposableView : public UIView {
public:
    bool IsDestroyObjOnDisable() const override { return true; }
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before SetRoots replaces them, as the roots outlive this test.
        _savedRoots = engine::Assets::Roots();
        engine::Assets::SetRoots({std::filesystem::path(RR_SOURCE_DIR) / "tests/fixtures/ui"});
        _runtime = std::make_unique<engine::Runtime>();
        engine::ComponentRegistry& registry = engine::ComponentRegistry::Default();
        engine::RegisterAnimComponents(registry);
        Orvel::UIFramework::RegisterUiFrameworkComponents(registry);
        Orvel::UIFramework::RegisterView<RecordingView>(registry, "RecordingView");
        Orvel::UIFramework::RegisterView<DisposableView>(registry, "DisposableView");
        engine::Node::Create("Timer").AddComponent<GameTimer::Timer>();
        // The lambda captures this, so it must be removed before the fixture goes away.
        _logToken = engine::Log::AddCallback([this](const engine::LogMessage& message) {
            if (message.level == engine::LogLevel::Error) errors.push_back(message.text);
        });
    }

    void TearDown() override {
        // Removed first, so errors logged while the runtime is torn down are no longer collected.
        // The runtime then goes before the global state is reset.
        engine::Log::RemoveCallback(_logToken);
        _runtime.reset();
        engine::GlobalState::ResetAll();
        engine::Assets::SetRoots(_savedRoots);
    }

    static UIManager& Manager() { return UIManager::Ins(); }

    template <class T>
    static std::shared_ptr<T> Make(std::string label) {
        return std::make_shared<T>(std::move(label));
    }

    // V comes first so that a test can name the view class and leave T to be deduced, as in
    // PushAs<DisposableView>(content). Returns null when the push gives no view or one of another
    // class; the caller does not own the pointer.
    template <class V = RecordingView, class T>
    static V* PushAs(const std::shared_ptr<T>& content) {
        return dynamic_cast<V*>(UIManager::Push(content));
    }

    // Needs a non-null view, so check the result of PushAs first.
    static int OrderOf(UIView* view) { return view->Canvas()->sortingOrder; }

    // Labels of the stack, bottom first.
    static std::vector<std::string> StackLabels() {
        std::vector<std::string> labels;
        for (const UIContentPtr& content : Manager().Stack()) labels.push_back(LabelOf(content));
        return labels;
    }

    void Frames(int count) { _runtime->StepHeadless(count); }
    engine::Runtime& Runtime() { return *_runtime; }

    std::vector<std::string> errors;

private:
    std::unique_ptr<engine::Runtime> _runtime;
    std::vector<std::filesystem::path> _savedRoots;
    int _logToken = 0;
};

}  // namespace uitest
