#pragma once
// RuneBasicEffectData: how long an effect that adds or removes runes while it runs waits for the
// immediate placement / removal presentation (whose animations take 0.3 s) to end.

class RuneBasicEffectData {
public:
    static constexpr float AddToPlatformAnimTime = 0.4f;
    static constexpr float RemoveFromPlatformAnimTime = 0.4f;
    // Length of the drop, replace and disappear animations themselves.
    static constexpr float AnimTime = 0.3f;
};
