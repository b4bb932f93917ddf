#pragma once
// The session's log: one line "network: ..." on standard output per thing a player of the run would want
// to follow (state changes, boxes, connections, the host chosen), unless the engine runs quiet.

class NetworkLog
{
public:
    // printf-style; the line break is added.
    static void Write(const char* szFormat, ...) __attribute__((format(printf, 1, 2)));
};
