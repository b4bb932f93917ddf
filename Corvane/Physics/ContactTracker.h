#pragma once
// Follows which pairs of physics actors touch from one step to the next and turns the changes into contact
// events: a pair begins, continues each step it touches, and ends. Owned by the physics manager, which
// runs it after every step and hands its events to the components of the actors' user actors. Main thread.

#include "Corvane/Math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class btDispatcher;

namespace Corvane::Physics
{

class Actor;

class ContactTracker
{
public:
    // One pair's event of the last step. The point and the normal (world, unit, from actor 0 towards actor
    // 1) are those of the pair's deepest contact point; an ending pair has none (a zero normal).
    struct PairEvent
    {
        Actor* m_apActors[2] = {nullptr, nullptr}; // null once the actor is destroyed
        std::uint32_t m_uPairId = 0;
        std::uint32_t m_uEvents = 0; // ContactReport::Event bits
        Math::Vector3 m_vPoint;
        Math::Vector3 m_vNormal;
    };

    // Room for a full field's pairs made at once, so that the steps of a race allocate nothing.
    ContactTracker();

    // Reads the pairs touching after this step from the dispatcher's contact manifolds, in their order (the
    // same from run to run), and makes the step's events: begin or continue for each, in that order, then
    // an end for each pair of the previous step that no longer touches, in the previous step's order.
    void Update(btDispatcher& oDispatcher);
    // The actor is going: its pairs end silently, and the step's events stop naming it.
    void Forget(const Actor& oActor);

    const std::vector<PairEvent>& GetEvents() const { return m_vEvents; }
    // The touching pairs of the last step.
    std::size_t GetPairCount() const { return m_vTouching.size(); }

private:
    using Key = std::pair<const Actor*, const Actor*>; // the lower address first
    // Tables sorted by key, kept from step to step so that a step allocates nothing once they have grown.
    using PairIds = std::vector<std::pair<Key, std::uint32_t>>;
    using PairIndices = std::vector<std::pair<Key, std::size_t>>;

    // The pairs touching now into m_vCurrent, each with its deepest point, in manifold order; m_vIndices
    // gives each pair's place there.
    void ReadTouching(btDispatcher& oDispatcher);

    std::vector<PairEvent> m_vTouching; // the last step's touching pairs, in their order
    PairIds m_vPairIds;                 // the last step's touching pairs' ids
    std::vector<PairEvent> m_vCurrent;
    std::vector<float> m_vDistances; // m, of m_vCurrent's points
    PairIndices m_vIndices;
    PairIds m_vNewPairIds;
    std::vector<PairEvent> m_vEvents;
    std::uint32_t m_uLastPairId = 0;
};

} // namespace Corvane::Physics
