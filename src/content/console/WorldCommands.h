#pragma once
// Console commands to play and inspect the world without a keyboard: teleport, goto, trace events,
// text, pos and get.
void RegisterWorldConsoleCommands();
