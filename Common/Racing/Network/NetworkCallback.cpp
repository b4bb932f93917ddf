/*
 * Runs the stored function; an empty one is skipped, since calling it would throw.
 */
#include "Common/Racing/Network/NetworkCallback.h"

int NetworkCallback::Call()
{
    if (m_fnCall)
    {
        m_fnCall();
    }
    return 0;
}
