#pragma once
// Where the game's assets live: the shipped folder and the build's generated folder.
// RUNEREEL_ASSETS and RUNEREEL_GENERATED_ASSETS override the locations compiled into the build.

#include <filesystem>
#include <vector>

std::vector<std::filesystem::path> AssetRoots();

// The folder of the shipped content tables ("<assets>/ConfigData").
std::filesystem::path ShippedContentDir();
