#pragma once
// Plain stand-in models for the beasts and eggs whose own models are not registered as prefabs:
// each content template ("Beast/爪蛙", "Egg/熔岩蛋") without a prefab gets a simple low-poly body in
// a colour of its own, so every screen has something to show. Registered models are left alone.
void RegisterStandInModels();
