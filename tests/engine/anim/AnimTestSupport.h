#pragma once
// Helpers for the clip and animator tests: a temporary asset root, and a component that records
// the animation events it receives.

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Component.h"

namespace engine::test {

// A fresh folder used as the only asset root while it lives.
class TempAssets {
public:
    TempAssets() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rr-anim-XXXXXX").string();
        _root = mkdtemp(pattern.data());
        Assets::SetRoots({_root});
    }
    ~TempAssets() {
        Assets::SetRoots({});
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    // Writes `text` to the asset `path` ("Anim/Monster/Attack.json").
    void Write(const std::string& path, const std::string& text) const {
        const std::filesystem::path file = _root / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

private:
    std::filesystem::path _root;
};

// Appends "<functionName>:<stringParameter>:<intParameter>" for every event it receives.
class EventRecorder : public Component, public IAnimationEventReceiver {
public:
    void OnAnimationEvent(const AnimationEvent& animationEvent) override {
        events.push_back(animationEvent.functionName + ":" + animationEvent.stringParameter + ":" +
                         std::to_string(animationEvent.intParameter));
        if (onEvent) onEvent(animationEvent);
    }

    std::vector<std::string> events;
    std::function<void(const AnimationEvent&)> onEvent;
};

}  // namespace engine::test
