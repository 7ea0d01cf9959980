#pragma once
// The console's input commands: the on-screen stick, look area and hold buttons, and the action
// buttons, driven from scripts and tests the way a player drives them.
//   input move X Y [SECONDS]   the stick at (X, Y) (x right, y forward, -1..1), released after SECONDS
//   input look X Y             one look report, as the look area sends it
//   input hold NAME 0|1        hold or release an action (Jump, Run, Interact, ...)
//   grow LEVEL [PICKS]         a new beast grown to LEVEL level by level, as a player's grows
//   press NAME                 press an action button (Attack, Eat, Skill, Run, Evolve); fails when
//                              the button refuses (hidden or disabled)
void RegisterPlayerConsoleCommands();
