#pragma once
// The developer menu's log of the contacts of the first local player's truck ("ActorCollide"): what was
// touched, where in the world and where on the truck, and the entry's number. One log for every truck and
// the whole run, written by the truck's collision handling, drawn and emptied by the developer overlay.
// Main thread only.

#include "Corvane/Math/Vector3.h"
#include "Corvane/Math/Vector4.h"

#include <deque>
#include <string>

class TruckCollisionLog
{
public:
    struct Entry
    {
        std::string m_sLabel;                 // "<number>: <name of the actor touched>"
        Corvane::Math::Vector3 m_vWorldPoint; // world
        Corvane::Math::Vector4 m_vLocalPoint; // truck space, w = 1
        int m_iNumber = 0;
    };

    // Appends an entry numbered with the counter, labelled with the name of the actor touched (null for a
    // contact without one); then drops the oldest entries while more than iKeep remain, and counts on.
    static void Add(const char* szOther, const Corvane::Math::Vector3& vWorldPoint,
                    const Corvane::Math::Vector4& vLocalPoint, int iKeep);
    // No entry, and the counter back at 0.
    static void Clear();

    static const std::deque<Entry>& GetEntries();
    static int GetCounter();
};
