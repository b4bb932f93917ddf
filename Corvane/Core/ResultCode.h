#pragma once
// The result codes operations return: CV_OK on success, otherwise one of the game's two failure codes.
// Predicates return bool instead. A caller tests a result against CV_OK and passes any other code on.

// Success.
inline constexpr int CV_OK = 0;
// The operation failed: input refused, a state that does not allow it, a step that went wrong.
inline constexpr int CV_E_FAILED = 0x10000;
// What the operation needs is not there: no such file, no description given.
inline constexpr int CV_E_MISSING = 0x10003;
