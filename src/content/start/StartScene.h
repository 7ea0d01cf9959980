#pragma once
// Build 1: the start scene (title, egg draw and hatching).
void BuildStartScene();
