#pragma once
// The effects of the beast's growth, registered as the prefabs the effect table names:
// "Effect/LvUp" (a golden ring and rising sparks round the beast), "Effect/BigUping" (a violet
// whirl that keeps going while the beast evolves) and "Effect/BigUpOver" (the burst when the new
// beast appears). Each copy plays while it is shown; the HUD destroys it when it is done.
void RegisterGrowthEffects();
