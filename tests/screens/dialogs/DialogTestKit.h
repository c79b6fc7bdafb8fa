#pragma once
// Set-up for the tests of the battle's dialogs: the real screens (ScreenTest), a rune platform
// for the selection to land on, and a rewarded-video provider whose videos the test has watched
// to the end, abandoned, or never loaded.

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/battle/props/BaseProps.h"
#include "core/rune/BaseRune.h"
#include "core/rune/RunePlatform.h"
#include "engine/ui/EventSystem.h"
#include "framework/ui/UIManager.h"
#include "screens/ScreenTestKit.h"
#include "services/ad/ADManager.h"
#include "services/analytics/AppEventsAnalytics.h"

namespace gametest {

enum class VideoOutcome { Watched, Abandoned, Missing };

// Loads a video whenever asked, unless the outcome is Missing; a shown video reports the outcome.
class ScriptedVideoProvider final : public IADProvider {
public:
    explicit ScriptedVideoProvider(VideoOutcome outcome) : _outcome(outcome) {}
    std::string_view Name() const override { return "scripted"; }
    void Init(const ADSdkConfig&, std::function<void(bool, const std::string&)> done) override { done(true, ""); }
    void LoadSplashAd(const SplashAdRequest&, std::function<void(std::shared_ptr<ISplashAd>)>, FailCallback) override {}
    void LoadRewardVideoAd(const RewardAdRequest&, std::function<void(std::shared_ptr<IRewardVideoAd>)> loaded, FailCallback) override {
        if (_outcome != VideoOutcome::Missing) loaded(std::make_shared<Video>(_outcome == VideoOutcome::Watched, _shown));
    }
    int Shown() const { return *_shown; }

private:
    struct Video final : IRewardVideoAd {
        Video(bool watched, std::shared_ptr<int> shown) : watched(watched), shown(std::move(shown)) {}
        void Show(std::function<void(bool)> verify, std::function<void()> close) override {
            ++*shown;
            verify(watched);
            close();
        }
        bool watched;
        std::shared_ptr<int> shown;
    };
    VideoOutcome _outcome;
    std::shared_ptr<int> _shown = std::make_shared<int>(0);
};

class DialogTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        RunePlatform::SetCurrent(std::make_unique<RunePlatform>());
        ASSERT_TRUE(AppEventsAnalytics::OpenFileSink(Dir(), "test"));
    }

    // The errors logged but those of the battle core about effects it does not build yet
    // ("未实现的效果…"): the shipped content is ahead of it, and that is the core's to report.
    std::vector<std::string> DialogErrors() const {
        std::vector<std::string> found;
        for (const std::string& error : errors) {
            if (error.find("未实现的") == std::string::npos) found.push_back(error);
        }
        return found;
    }

    // Whether an analytics event of `type` was sent with "adPos" = `adPos`.
    bool SentEvent(const std::string& type, const std::string& adPos) const {
        std::ifstream file(Dir() / std::string(AppEventsAnalytics::LogFileName));
        for (std::string line; std::getline(file, line);) {
            if (line.find("\"eventType\":\"" + type + "\"") != std::string::npos &&
                line.find("\"adPos\":\"" + adPos + "\"") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    // Installs a provider with that outcome and loads its first video.
    ScriptedVideoProvider& UseVideos(VideoOutcome outcome) {
        auto provider = std::make_unique<ScriptedVideoProvider>(outcome);
        ScriptedVideoProvider& kept = *provider;
        ADManager::Ins().SetProvider(std::move(provider));
        ADManager::Ins().LoadRewardAd();
        return kept;
    }

    // Pushes and lets the entry clip finish (a dialog ignores presses while it plays).
    template <class T>
    void Open(std::shared_ptr<T> content) {
        ASSERT_NE(Orvel::UIFramework::UIManager::Push(content), nullptr) << (errors.empty() ? "" : errors.back());
        Seconds(0.4f);
    }
    static std::size_t OpenCount() { return Orvel::UIFramework::UIManager::Ins().Stack().size(); }
    // Answers the yes/no question on top (after checking its text).
    void Answer(const std::string& question, bool yes) {
        ASSERT_EQ(TextAt("CommonYesNoDialogView/Panel/Content"), question);
        ASSERT_TRUE(Press(yes ? "CommonYesNoDialogView/Panel/Buttons/YesButton" : "CommonYesNoDialogView/Panel/Buttons/NoButton"));
        Seconds(0.3f);
    }
    // Moves the mouse pointer to `position` (canvas units) in the next frame.
    void PointAt(engine::Vector2 position) {
        engine::PointerInput input;
        input.kind = engine::PointerInput::Kind::Move;
        input.position = position;
        engine::EventSystem::Current()->QueuePointer(input);
        Frames();
    }
};

}  // namespace gametest
