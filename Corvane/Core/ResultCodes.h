#pragma once
// The engine's result code for success; the engine's calls and the game's hooks return it, or a failure code.

constexpr int CV_OK = 0;
