/*
 * Makes the one shared set of choices on the first call.
 */
#include "Sources/Showroom/HvShowRoomChoices.h"

HvShowRoomChoices& HvShowRoomChoices::GetInstance()
{
    static HvShowRoomChoices s_oChoices;
    return s_oChoices;
}
