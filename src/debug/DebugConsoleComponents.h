#pragma once
// Template component types of the debug console window: "DebugConsoleWindow", "DebugButton",
// "DebugOutput", "DebugOutputTagCtrl", "CommandMenu", "CommandMsa", "DebugConsoleSetting" and
// "LogMirror". DebugConsoleWindow::Ins registers them before it builds the window.

namespace engine {
class ComponentRegistry;
}

void RegisterDebugConsoleComponents(engine::ComponentRegistry& registry);
