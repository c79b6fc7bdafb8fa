#pragma once
// CommandMsa: the marker on a control of the debug console — on a command title entry the index
// of its command in DebugConsole::Commands(), on a control of the argument panel its argument's id.

#include "engine/scene/Component.h"

namespace Orvel {

class CommandMsa : public engine::Component {
public:
    int index = 0;
};

}  // namespace Orvel
