#pragma once
// DefaultLoadingBlockView: the loading overlay (DefaultLoadingUIContent) shown while the battle
// scene loads — a dimmed screen with a turning ring and "加载中" that swallows input. It enters and
// leaves at once (the base view's behaviour: activate and report the enter end, deactivate and
// report the exit end); the ring turns by its own looping clip. Template
// "View/BlockView/DefaultLoadingBlockView".

#include "framework/ui/UIView.h"

class DefaultLoadingBlockView final : public Orvel::UIFramework::UIView {};
