#pragma once
// What kind of session the race manager runs: none (the editor, or nothing chosen yet), a quick race, a
// championship or a network session.

enum SessionType
{
    E_SESSION_TYPE_NONE = 0,
    E_SESSION_TYPE_QUICK_RACE = 1,
    E_SESSION_TYPE_CHAMPIONSHIP = 2,
    E_SESSION_TYPE_NETWORK = 3
};
