#pragma once
// Market of the build.
enum class gnhw { EN = 0, CN = 1, APP = 2 };
