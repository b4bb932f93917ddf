#pragma once
// Marks an actor as a start grid: its children carry the start positions. Owned by its actor; no frame
// slot. The race takes one grid of its level and its positions through it.

#include "Corvane/GameServices/Component.h"

#include <span>

namespace Corvane::GameServices
{
class Level;
}

class RcStartPos;

class RcStartRace : public Corvane::GameServices::Component
{
    CV_COMPONENT_RECORD(RcStartRace, Corvane::GameServices::Component);

public:
    RcStartRace(Corvane::GameServices::Actor& oOwner, const Corvane::GameServices::CreationDesc& oDesc);

    // Stops the actor of every other start grid of the level, then starts this one's. The first non-zero
    // result of an actor's Stop or Start is returned at once; 0 otherwise.
    int TakeLevelGrid(const Corvane::GameServices::Level* pLevel) const;
    // Fills aPositions with the start positions of the grid actor's children, in child order, until it is
    // full, then sorts them by "Id", smallest first: a selection sort, so of equal Ids the one met last
    // comes first. Returns how many were found; the places after them are left as they are.
    int CollectStartPositions(std::span<RcStartPos*> aPositions) const;
};
