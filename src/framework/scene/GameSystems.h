#pragma once
// GameSystems: the systems every running game needs in its Runtime, installed in one place so that
// no way of running the game can forget one — the tween manager, and the managers' node with the
// timer and the sound manager. The game's start-up (the composition root in app/) installs them
// for the window, headless play, screenshots, the simulator and the integration tests alike; the
// battle core's own tests install them too.
//
// Install once per Runtime, before its first frame, with that Runtime current.

#include <string_view>

namespace engine {
class Node;
class Runtime;
}  // namespace engine

class GameSystems {
public:
    static constexpr std::string_view kManagersNodeName = "GameManagers";

    // Installs the systems into `runtime` and answers the managers' node (a root node).
    static engine::Node& Install(engine::Runtime& runtime);
};
