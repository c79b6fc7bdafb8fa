/*
 * Adds the tween manager to the runtime, then a root node with timer and sound manager;
 * `Node::Create` takes no runtime, so `runtime` must be current.
 */
#include "framework/scene/GameSystems.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "framework/sound/SoundMagr.h"
#include "framework/timer/Timer.h"

engine::Node& GameSystems::Install(engine::Runtime& runtime) {
    engine::Tweens::Install(runtime);
    engine::Node& managers = engine::Node::Create(std::string(kManagersNodeName));
    managers.AddComponent<GameTimer::Timer>();
    managers.AddComponent<SoundMagr>();
    return managers;
}
