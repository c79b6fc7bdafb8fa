#pragma once
// A debug console stand-in that records what is printed on it, channel by channel.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/common/IDebugConsoleSink.h"

class RecordingConsole final : public IDebugConsoleSink {
public:
    struct Entry {
        std::string channel;
        std::string text;
    };

    void Print(std::string_view channel, std::span<std::string> texts) override {
        for (const std::string& text : texts) entries.push_back({std::string(channel), text});
    }

    // The texts printed on `channel`, in order.
    std::vector<std::string> OnChannel(std::string_view channel) const {
        std::vector<std::string> texts;
        for (const Entry& entry : entries) {
            if (entry.channel == channel) texts.push_back(entry.text);
        }
        return texts;
    }

    std::vector<Entry> entries;
};
