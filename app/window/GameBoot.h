#pragma once
// The game's normal start-up, shared by the windowed run and the offscreen screenshot: every
// template component type registered, then the launcher and its managers booted inside the
// current (fresh) Runtime, before its first frame. Device keys released in the window go to
// DeliverDeviceKey.

#include <filesystem>

#include "engine/backend/InputMapper.h"

void BootGameScene(const std::filesystem::path& profileDir);
void DeliverDeviceKey(engine::DeviceKey key);
