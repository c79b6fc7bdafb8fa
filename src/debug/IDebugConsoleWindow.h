#pragma once
// IDebugConsoleWindow: what the DebugConsole facade asks of the console's window besides printing
// (IDebugConsoleSink): rebuild the command list, open and close, show and hide the open button.
// The window registers itself with DebugConsole::SetWindow while it exists. Game thread only.

#include "framework/common/IDebugConsoleSink.h"

class IDebugConsoleWindow : public IDebugConsoleSink {
public:
    // The registered commands changed: rebuild the title list from DebugConsole::Commands().
    virtual void CommandsChanged() = 0;
    virtual void OpenWindow() = 0;
    virtual void CloseWindow() = 0;
    virtual void OpenBtnShow() = 0;
    virtual void OpenBtnHide() = 0;
};
