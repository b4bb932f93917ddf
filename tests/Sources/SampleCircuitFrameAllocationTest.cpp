// A frame of the race allocates nothing on the heap: the full field (the player parked on the grid, nine
// computer drivers) on the sample circuit, counted from the start signal on. The
// binary replaces the global operator new and delete to count what the frames ask for; it holds only this
// test, so that the other tests keep the sanitizer's own checks of new and delete.

#include "Common/Racing/Race/RcRace.h"
#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Corvane/Math/Random.h"
#include "Sources/Truck/GwVehicle.h"
#include "tests/Support/Game/RaceLevelRun.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{

// Replacement allocation functions feed a process-wide counter that runs only while a flag is up,
// and the test raises that flag around the work it measures. The ordinary and aligned forms of new
// go through two small helpers that count and then take memory from the C heap, which is why each
// delete can hand its pointer to the same free. Loading and the countdown run with the flag down.
// The test then measures a stretch of racing, the detaching of body parts, and a second stretch of
// racing.
std::atomic<bool> g_bCounting{false};
std::atomic<long long> g_iAllocations{0};

// Counts the request before trying it, so one that fails is counted too. A size of 0 becomes 1
// because operator new must give a non-null pointer even for an empty request, while malloc(0) may
// return null.
void* Allocate(std::size_t uSize)
{
    if (g_bCounting.load(std::memory_order_relaxed))
    {
        g_iAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    return std::malloc(uSize == 0 ? 1 : uSize);
}

void* AllocateAligned(std::size_t uSize, std::align_val_t eAlignment)
{
    if (g_bCounting.load(std::memory_order_relaxed))
    {
        g_iAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    const std::size_t uAlignment = static_cast<std::size_t>(eAlignment);
    // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up:
    // 40 bytes at alignment 32 become (40 + 31) / 32 * 32 = 64.
    return std::aligned_alloc(uAlignment, (uSize + uAlignment - 1) / uAlignment * uAlignment);
}

void* AllocateOrThrow(std::size_t uSize)
{
    if (void* pMemory = Allocate(uSize))
    {
        return pMemory;
    }
    // The plain forms of new may not return null; the nothrow forms skip this wrapper and pass the
    // null on.
    throw std::bad_alloc();
}

void* AllocateAlignedOrThrow(std::size_t uSize, std::align_val_t eAlignment)
{
    if (void* pMemory = AllocateAligned(uSize, eAlignment))
    {
        return pMemory;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t uSize)
{
    return AllocateOrThrow(uSize);
}
void* operator new[](std::size_t uSize)
{
    return AllocateOrThrow(uSize);
}
void* operator new(std::size_t uSize, const std::nothrow_t&) noexcept
{
    return Allocate(uSize);
}
void* operator new[](std::size_t uSize, const std::nothrow_t&) noexcept
{
    return Allocate(uSize);
}
void* operator new(std::size_t uSize, std::align_val_t eAlignment)
{
    return AllocateAlignedOrThrow(uSize, eAlignment);
}
void* operator new[](std::size_t uSize, std::align_val_t eAlignment)
{
    return AllocateAlignedOrThrow(uSize, eAlignment);
}
void* operator new(std::size_t uSize, std::align_val_t eAlignment, const std::nothrow_t&) noexcept
{
    return AllocateAligned(uSize, eAlignment);
}
void* operator new[](std::size_t uSize, std::align_val_t eAlignment, const std::nothrow_t&) noexcept
{
    return AllocateAligned(uSize, eAlignment);
}
void operator delete(void* pMemory, const std::nothrow_t&) noexcept
{
    std::free(pMemory);
}
void operator delete[](void* pMemory, const std::nothrow_t&) noexcept
{
    std::free(pMemory);
}
void operator delete(void* pMemory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(pMemory);
}
void operator delete[](void* pMemory, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(pMemory);
}
void operator delete(void* pMemory) noexcept
{
    std::free(pMemory);
}
void operator delete[](void* pMemory) noexcept
{
    std::free(pMemory);
}
// The size is not needed, as free finds the block from its pointer alone.
void operator delete(void* pMemory, std::size_t) noexcept
{
    std::free(pMemory);
}
void operator delete[](void* pMemory, std::size_t) noexcept
{
    std::free(pMemory);
}
void operator delete(void* pMemory, std::align_val_t) noexcept
{
    std::free(pMemory);
}
void operator delete[](void* pMemory, std::align_val_t) noexcept
{
    std::free(pMemory);
}
void operator delete(void* pMemory, std::size_t, std::align_val_t) noexcept
{
    std::free(pMemory);
}
void operator delete[](void* pMemory, std::size_t, std::align_val_t) noexcept
{
    std::free(pMemory);
}

namespace
{

constexpr int s_iCountedFrames = 600;

class SampleCircuitFrameAllocationTest : public RaceLevelRun
{
protected:
    // The heap allocations that the frames ask for.
    long long CountAllocations(int iFrames)
    {
        // The count starts from zero on each call, so stretches measured one after another do not
        // add up.
        g_iAllocations = 0;
        g_bCounting = true;
        RunRaceFrames(iFrames);
        g_bCounting = false;
        return g_iAllocations;
    }
};

TEST_F(SampleCircuitFrameAllocationTest, TheFullFieldRacesAllocatingNothing)
{
    Corvane::Math::gen_seed32(20261227u);
    LoadRace("CIRCUIT_A", 3, 9);
    ASSERT_EQ(m_vRacers.size(), 10u);
    g_pRcSettingMgr->SetInt("Race.CatchUp.CatchUpOn", 0);
    g_pRcRace->StartCountdown();
    // The countdown's frames run uncounted.
    RunWhile(E_RACE_STATE_COUNTDOWN);
    ASSERT_EQ(g_pRcRace->GetState(), E_RACE_STATE_RACING);

    EXPECT_EQ(CountAllocations(s_iCountedFrames), 0);
    // Had the race ended within the 600 frames, the zero above would not stand for racing alone.
    EXPECT_EQ(g_pRcRace->GetState(), E_RACE_STATE_RACING);

    // A part knocked loose hangs on a joint made in the race, swings and may fall off.
    g_iAllocations = 0;
    // Covers the state changes themselves, apart from the frames that follow.
    g_bCounting = true;
    int iLoose = 0;
    for (RcVehicle* pRacer : m_vRacers)
    {
        // The cast is unchecked: each racer has to be a GwVehicle.
        for (TruckBodyPart& oPart : static_cast<GwVehicle*>(pRacer)->m_aBodyParts)
        {
            if (oPart.IsDetachable() && oPart.m_eState != TruckBodyPartState::Physic)
            {
                oPart.SetState(TruckBodyPartState::Physic);
                ++iLoose;
            }
        }
    }
    // Lowered before the checks, since a failing one builds its message on the heap.
    g_bCounting = false;
    // Without a part knocked loose, the two zeros below would prove nothing.
    EXPECT_GT(iLoose, 0);
    EXPECT_EQ(g_iAllocations, 0) << "knocking them loose";
    EXPECT_EQ(CountAllocations(s_iCountedFrames), 0) << "the frames after";
}

} // namespace
