/*
 * Counts down in unscaled time from Start and ends through Finish, reached either from Update at
 * zero or from the close button. The _finished flag makes the first of these win, so the owner
 * gets one report.
 */
#include "services/ad/SimulatedAdOverlay.h"

#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/common/Logger.h"
#include "framework/common/TextFormat.h"

void SimulatedAdOverlay::ReadProperties(engine::PropertyReader& reader) {
    reader.Read("duration", duration);
    reader.Read("countdownFormat", countdownFormat);
}

void SimulatedAdOverlay::Awake() {
    engine::Node* countdown = GetNode().Find("Panel/Countdown");
    _countdown = countdown ? countdown->GetComponent<engine::Text>() : nullptr;
    engine::Node* close = GetNode().Find("Panel/CloseButton");
    if (engine::Button* button = close ? close->GetComponent<engine::Button>() : nullptr)
        button->onClick.AddListener([this] { Close(); });
    else Logger::Error("模拟广告缺少关闭按钮: " + GetNode().Path());
}

void SimulatedAdOverlay::Start() {
    _remaining = duration;
    ShowCountdown();
}

void SimulatedAdOverlay::Update() {
    if (_finished) return;
    _remaining -= engine::Time::UnscaledDeltaTime();
    if (_remaining <= 0) {
        _remaining = 0;
        Finish(true);
        // Nothing of the overlay may be touched after Finish, as the callback may have destroyed
        // it.
        return;
    }
    ShowCountdown();
}

void SimulatedAdOverlay::Close() {
    if (!_finished) Finish(false);
}

void SimulatedAdOverlay::Finish(bool ranOut) {
    _finished = true;
    // The callback usually destroys this overlay: take it out first.
    std::function<void(bool)> done = std::move(onFinished);
    onFinished = nullptr;
    if (done) done(ranOut);
}

void SimulatedAdOverlay::ShowCountdown() {
    // Rounds up, so 4.2 s left shows 5 and 0.3 s shows 1. The text is rewritten only when the
    // whole number changes; _shownSeconds starts at -1, so the first call writes it.
    const int seconds = static_cast<int>(std::ceil(_remaining));
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    if (engine::Text* text = _countdown.Get()) text->SetText(TextFormat::Format(countdownFormat, seconds));
}
