#pragma once
// How each truck model is shown outside a race: how many rows of its body-part table the display
// components build and whether its cab has one node for both variants ("Cab") or one per variant ("A_Cab",
// "B_Cab"). A constant table in TruckType order, filled before the engine starts and never changed.

struct TruckModelShape
{
    int m_iPartCount = 0;    // rows of the model's body-part table, from its first
    bool m_bTwoCabs = false; // "A_Cab" and "B_Cab", one shown per body code
};

// The model's shape; null for a value that is no model (the end marker 6 included).
const TruckModelShape* GetTruckModelShape(int iModel);
