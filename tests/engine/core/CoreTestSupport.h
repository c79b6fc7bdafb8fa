#pragma once
// Helpers shared by the engine core tests: a log capture and a component that records its hooks.

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Node.h"

namespace engine::test {

// Collects every message of at least Warning level written while it lives, and keeps them off the
// console.
class LogCapture {
public:
    LogCapture() {
        _token = Log::AddCallback([this](const LogMessage& message) {
            if (message.level >= LogLevel::Warning) messages.push_back(message.text);
        });
        Log::SetConsoleLevel(LogLevel::Assert);
    }
    ~LogCapture() {
        Log::RemoveCallback(_token);
        Log::SetConsoleLevel(LogLevel::Info);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(const std::string& part) const {
        for (const std::string& message : messages) {
            if (message.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> messages;

private:
    int _token = 0;
};

// Appends "<tag>:<Hook>" to a shared list for every hook.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& events, std::string tag) : _events(events), _tag(std::move(tag)) {}

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnParentChanged() override { Record("OnParentChanged"); }

private:
    void Record(const char* hook) { _events.push_back(_tag + ":" + hook); }

    std::vector<std::string>& _events;
    std::string _tag;
};

}  // namespace engine::test
