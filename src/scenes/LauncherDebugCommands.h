#pragma once
// The launcher's debug console commands, registered on the launcher's first frame, which is the
// console's first use: the console window comes into being here.
//   "隐藏调试按钮"   input "隐藏时间(整数秒)": hides the console's open button for that many
//                   (real) seconds and closes the window; a text that is not a whole number of
//                   seconds, or a negative one, is reported and changes nothing.
//   "不读档进入游戏" closes the window and loads the battle scene for a new battle (no archive).

namespace LauncherDebugCommands {

void Register();

}  // namespace LauncherDebugCommands
