/*
 * Registers the component types before the launcher boots, and passes device keys on as one flag:
 * Back or not.
 */
#include "app/window/GameBoot.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/scene/GameLauncher.h"

void BootGameScene(const std::filesystem::path& profileDir) {
    GameLauncher::RegisterGameComponents(engine::ComponentRegistry::Default());
    GameLauncher::Boot({profileDir, RR_VERSION});
}

void DeliverDeviceKey(engine::DeviceKey key) { GameLauncher::OnDeviceKeyReleased(key == engine::DeviceKey::Back); }
