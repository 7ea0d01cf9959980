#pragma once
// The game's console commands: publish an event on the bus, click a button, and the like.
void RegisterGameConsoleCommands();
