#pragma once
// The engine's screen fade to a colour. Headless, nothing is drawn: each activation is recorded as given
// (its kind, its two times in s, its colour and its last argument), for tests and dumps to read.
// Process-wide; main thread.

#include "Corvane/Math/Vector3.h"

namespace Corvane
{

class QelFadeToColor
{
public:
    struct Activation
    {
        int m_iKind = 0;
        float m_fFirstTime = 0.0f;  // s
        float m_fSecondTime = 0.0f; // s
        Math::Vector3 m_vColour;    // red, green, blue from 0 to 1
        int m_iLast = 0;
    };

    static void Activate(int iKind, float fFirstTime, float fSecondTime, const Math::Vector3& vColour,
                         int iLast);
    // The last activation (all zero before the first) and how many there were since the record was cleared.
    static const Activation& GetLast();
    static int GetCount();
    static void ClearRecord();
};

} // namespace Corvane
