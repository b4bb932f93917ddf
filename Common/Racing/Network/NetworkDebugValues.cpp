/*
 * Holds the one shared set of values, made at the first call.
 */
#include "Common/Racing/Network/NetworkDebugValues.h"

NetworkDebugValues& NetworkDebugValues::Get()
{
    static NetworkDebugValues s_oValues;
    return s_oValues;
}
