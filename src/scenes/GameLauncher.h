#pragma once
// GameLauncher: starts the game. A component on the managers' node (GameSystems), next to the
// engine-object singletons the first frames need (Timer, SoundMagr, ScenePrefabMag, SceneMagr).
// When created it hands the advertising ids of the build configuration (GameConfig) to
// ADManager; on its first frame it applies the music setting (muting the main volume when music
// is off), initialises advertisements, opens event analytics and sends the LOGIN event, arms the
// tutorial's unfinished flows (GuideMagr::TryTrigFlow), and loads the splash scene — from
// which the game goes on to the home scene by itself.
//
// The composition root (app/GameHost) registers the component types, installs the game systems and
// boots it before the first frame, and wires the device keys (Escape = back, Enter = enter,
// reported when released) to OnDeviceKeyReleased.

#include <filesystem>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class ComponentRegistry;
}

class GameLauncher : public engine::Component {
public:
    struct Settings {
        // Where the analytics file goes; empty: no analytics sink (events are dropped).
        std::filesystem::path profileDir;
        std::string appVersion;
    };

    // Adds ScenePrefabMag, SceneMagr and then the launcher to the managers' node made by
    // GameSystems::Install.
    static GameLauncher& Boot(Settings settings, engine::Node& managers);

    // Every component type the game's templates name: the engine's, the UI toolkit's, the render
    // module's, the UI framework's, the widgets', the battle's, the scenes', the screens', the
    // guide overlays' and the advertisements'.
    static void RegisterGameComponents(engine::ComponentRegistry& registry);

    // The device's back (true) or enter (false) key was released: the top screen answers it.
    static bool OnDeviceKeyReleased(bool back);

    const Settings& LaunchSettings() const { return _settings; }

protected:
    void Awake() override;
    void Start() override;
    // A store that stopped taking writes is told to the player once, on screen (it is logged).
    void Update() override;

private:
    Settings _settings;
};
