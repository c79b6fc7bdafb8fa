/*
 * Simulates the advertising SDK with timed loads and template overlays. A load waits through
 * AfterDelay and then hands over a fresh advertisement object; the overlay is built only when that
 * object is shown. The overlay's single onFinished report is translated into the splash's end kind
 * or the video's verify and close callbacks. Neither load uses its failure callback: a template
 * that cannot be built comes to light at Show, which still reports an end so the caller is not
 * left waiting.
 */
#include "services/ad/SimulatedADProvider.h"

#include <utility>

#include "engine/core/Weak.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "framework/common/Logger.h"
#include "services/ad/RealTimeDelay.h"
#include "services/ad/SimulatedAdOverlay.h"

namespace {

// Builds an overlay from its template as a new root above every view; null (error logged) when
// the template cannot be built.
SimulatedAdOverlay* CreateOverlay(const char* templatePath) {
    std::string error;
    engine::Node* root = engine::Templates::Instantiate(templatePath, nullptr, &error);
    if (!root) {
        Logger::Error("模拟广告无法显示: " + error);
        return nullptr;
    }
    SimulatedAdOverlay* overlay = root->GetComponent<SimulatedAdOverlay>();
    if (!overlay) {
        Logger::Error(std::string("模拟广告模板缺少SimulatedAdOverlay组件: ") + templatePath);
        // The half-built root would otherwise stay in the scene with nobody holding it.
        engine::Node::Destroy(*root);
        return nullptr;
    }
    engine::Canvas* canvas = root->GetComponent<engine::Canvas>();
    // The sorting order needs a canvas on the root itself, so one is added when the template has
    // none.
    if (!canvas) canvas = &root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = SimulatedADProvider::kOverlaySortingOrder;
    return overlay;
}

// Does nothing for an empty or expired reference or a node already marked destroyed, so it can be
// called before a view exists or after it has gone.
void DestroyNode(const engine::Weak<engine::Node>& node) {
    if (engine::Node* alive = node.Get(); alive && !alive->IsDestroyed()) engine::Node::Destroy(*alive);
}

// After `seconds` of real time, or at once without a timer.
void AfterDelay(float seconds, std::function<void()> fn) {
    // fn is passed by copy, so it is still callable here when the returned ref is empty and reads
    // as ended. The ref is not kept, so a load cannot be cancelled through it.
    if (StartRealTimeDelay(seconds, fn).IsEnded()) fn();
}

class SimulatedSplashAd final : public ISplashAd {
public:
    bool IsDownloadType() const override { return false; }

    void Show(std::function<void(SplashEndKind)> onEnd) override {
        if (_view) return;
        SimulatedAdOverlay* overlay = CreateOverlay(SimulatedADProvider::kSplashTemplate);
        if (!overlay) {
            if (onEnd) onEnd(SplashEndKind::Closed);
            return;
        }
        _view = &overlay->GetNode();
        // The view stays up after this report; ADManager's OnSplashEnd removes it through
        // DestroyView.
        overlay->onFinished = [onEnd = std::move(onEnd)](bool ranOut) {
            if (onEnd) onEnd(ranOut ? SplashEndKind::TimedOut : SplashEndKind::Skipped);
        };
    }

    void DestroyView() override { DestroyNode(_view); }

private:
    engine::Weak<engine::Node> _view;
};

class SimulatedRewardVideoAd final : public IRewardVideoAd {
public:
    void Show(std::function<void(bool)> onRewardVerify, std::function<void()> onClose) override {
        if (_shown) return;
        // Set before the overlay is built, so even a showing that failed uses up this video and a
        // second Show does nothing.
        _shown = true;
        SimulatedAdOverlay* overlay = CreateOverlay(SimulatedADProvider::kRewardTemplate);
        if (!overlay) {
            if (onRewardVerify) onRewardVerify(false);
            if (onClose) onClose();
            return;
        }
        engine::Weak<engine::Node> view(&overlay->GetNode());
        // The order matters: the reward is reported while the overlay still exists, and onClose,
        // which makes ADManager load the next video, comes last. The node is held weakly in case
        // something else has destroyed it by then.
        overlay->onFinished = [view, onRewardVerify = std::move(onRewardVerify), onClose = std::move(onClose)](bool ranOut) {
            if (onRewardVerify) onRewardVerify(ranOut);
            DestroyNode(view);
            if (onClose) onClose();
        };
    }

private:
    bool _shown = false;
};

}  // namespace

void SimulatedADProvider::Init(const ADSdkConfig&, std::function<void(bool, const std::string&)> done) {
    if (done) done(true, "模拟广告");
}

void SimulatedADProvider::LoadSplashAd(const SplashAdRequest&, std::function<void(std::shared_ptr<ISplashAd>)> onLoaded,
                                       FailCallback) {
    AfterDelay(kSplashLoadSeconds, [onLoaded = std::move(onLoaded)] {
        if (onLoaded) onLoaded(std::make_shared<SimulatedSplashAd>());
    });
}

void SimulatedADProvider::LoadRewardVideoAd(const RewardAdRequest&,
                                            std::function<void(std::shared_ptr<IRewardVideoAd>)> onLoaded, FailCallback) {
    AfterDelay(kRewardLoadSeconds, [onLoaded = std::move(onLoaded)] {
        if (onLoaded) onLoaded(std::make_shared<SimulatedRewardVideoAd>());
    });
}
