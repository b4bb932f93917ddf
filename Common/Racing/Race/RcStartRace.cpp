/*
 * Switches a level over to one start grid and lists that grid's places in order. Both methods work
 * from the owning actor and store nothing, so the caller holds the list.
 */
#include "Common/Racing/Race/RcStartRace.h"

#include "Common/Racing/Race/RcStartPos.h"
#include "Corvane/GameServices/Actor.h"

#include <utility>

using namespace Corvane;

namespace
{

void SortById(std::span<RcStartPos*> aPositions)
{
    for (std::size_t i = 0; i < aPositions.size(); ++i)
    {
        std::size_t uSmallest = i;
        for (std::size_t j = i + 1; j < aPositions.size(); ++j)
        {
            // With three equal Ids a, b, c the result is c, a, b: the swaps do not simply reverse
            // equals.
            if (aPositions[j]->GetId() <= aPositions[uSmallest]->GetId())
            {
                uSmallest = j;
            }
        }
        std::swap(aPositions[i], aPositions[uSmallest]);
    }
}

} // namespace

RcStartRace::RcStartRace(GameServices::Actor& oOwner, const GameServices::CreationDesc& oDesc)
    : GameServices::Component(oOwner, oDesc)
{
}

int RcStartRace::TakeLevelGrid(const GameServices::Level* pLevel) const
{
    GameServices::Actor& oChosen = GetOwner();
    for (GameServices::Actor* pActor : GameServices::Actor::s_lActors)
    {
        if (pActor != &oChosen && pActor->GetLevel() == pLevel && pActor->GetComponent<RcStartRace>())
        {
            // A failure here leaves the grids already stopped as they are and this one not
            // started.
            if (const int iResult = pActor->Stop())
            {
                return iResult;
            }
        }
    }
    return oChosen.Start();
}

int RcStartRace::CollectStartPositions(std::span<RcStartPos*> aPositions) const
{
    std::size_t uCount = 0;
    for (const auto& pChild : GetOwner().GetChildren())
    {
        RcStartPos* pPosition = pChild->GetComponent<RcStartPos>();
        // Room runs out in child order, before sorting: Ids 3, 2, 1 with two places give 2, 3.
        if (pPosition && uCount < aPositions.size())
        {
            aPositions[uCount++] = pPosition;
        }
    }
    // Sorts just the filled part, as SortById dereferences its entries.
    SortById(aPositions.first(uCount));
    return static_cast<int>(uCount);
}
