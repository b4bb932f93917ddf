/*
 * Follows an object's own reference count while smart pointers to it are built, copied, moved,
 * assigned, reset and compared. GetRefCount shows how many holders there are, and a probe adds one
 * to its test's counter when it is destroyed, which shows when the last holder let go. The
 * counters are declared before the pointers because destruction at the end of a scope still writes
 * to them.
 */
#include "Corvane/Core/StrongPtr.h"

#include "Corvane/Core/Intrusive.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

using Corvane::Core::Intrusive;
using Corvane::Core::StrongPtr;

namespace
{

class Probe : public Intrusive
{
public:
    explicit Probe(int& iDestroyed) : m_iDestroyed(iDestroyed) {}
    ~Probe() override { ++m_iDestroyed; }

private:
    // A reference, so the count can still be read after the probe is gone; the counter must
    // outlive the probe.
    int& m_iDestroyed;
};

// Adds nothing but a second type, which the conversions from derived to base need.
class DerivedProbe : public Probe
{
public:
    using Probe::Probe;
};

} // namespace

TEST(StrongPtrTest, RawPointerTakesAReferenceAndTheLastHolderDeletes)
{
    int iDestroyed = 0;
    {
        StrongPtr<Probe> pFirst(new Probe(iDestroyed));
        // A new object starts at 0, so its first holder brings it to 1.
        EXPECT_EQ(pFirst->GetRefCount(), 1);
        {
            const StrongPtr<Probe> pCopy = pFirst;
            EXPECT_EQ(pFirst->GetRefCount(), 2);
            EXPECT_EQ(pCopy.Get(), pFirst.Get());
        }
        EXPECT_EQ(pFirst->GetRefCount(), 1);
        EXPECT_EQ(iDestroyed, 0);
    }
    EXPECT_EQ(iDestroyed, 1);
}

TEST(StrongPtrTest, MoveHandsTheReferenceOverWithoutCounting)
{
    int iDestroyed = 0;
    StrongPtr<Probe> pSource(new Probe(iDestroyed));
    // The raw address is kept because pSource is empty after the move.
    Probe* pProbe = pSource.Get();
    StrongPtr<Probe> pTarget(std::move(pSource));
    EXPECT_FALSE(pSource);
    EXPECT_EQ(pTarget.Get(), pProbe);
    EXPECT_EQ(pProbe->GetRefCount(), 1);

    StrongPtr<Probe> pAssigned;
    pAssigned = std::move(pTarget);
    EXPECT_FALSE(pTarget);
    EXPECT_EQ(pProbe->GetRefCount(), 1);
    EXPECT_EQ(iDestroyed, 0);
}

TEST(StrongPtrTest, AssignmentReleasesTheOldObjectAndSurvivesSelfAssignment)
{
    int iOldDestroyed = 0;
    int iNewDestroyed = 0;
    StrongPtr<Probe> pTarget(new Probe(iOldDestroyed));
    const StrongPtr<Probe> pSource(new Probe(iNewDestroyed));
    pTarget = pSource;
    EXPECT_EQ(iOldDestroyed, 1);
    EXPECT_EQ(pSource->GetRefCount(), 2);

    // Through an alias, as self-assignment happens in real code.
    StrongPtr<Probe>& rSame = pTarget;
    // pSource holds the object as well, so a release too many would show as a count of 1 and not
    // as a read of a deleted object.
    pTarget = rSame;
    EXPECT_EQ(pSource->GetRefCount(), 2);
    // A move normally empties its source; here source and target are one, and the pointer must
    // stay.
    pTarget = std::move(rSame);
    EXPECT_EQ(pTarget.Get(), pSource.Get());
    EXPECT_EQ(pSource->GetRefCount(), 2);

    pTarget = nullptr;
    EXPECT_EQ(pSource->GetRefCount(), 1);
    EXPECT_EQ(iNewDestroyed, 0);
}

TEST(StrongPtrTest, ResetReleasesAndTakesTheNewObject)
{
    int iFirstDestroyed = 0;
    int iSecondDestroyed = 0;
    StrongPtr<Probe> pProbe(new Probe(iFirstDestroyed));
    pProbe.Reset(new Probe(iSecondDestroyed));
    EXPECT_EQ(iFirstDestroyed, 1);
    EXPECT_EQ(pProbe->GetRefCount(), 1);
    pProbe.Reset();
    EXPECT_FALSE(pProbe);
    EXPECT_EQ(iSecondDestroyed, 1);
}

TEST(StrongPtrTest, DerivedConvertsToBaseByCopyAndByMove)
{
    int iDestroyed = 0;
    StrongPtr<DerivedProbe> pDerived(new DerivedProbe(iDestroyed));
    const StrongPtr<Probe> pCopied = pDerived;
    EXPECT_EQ(pDerived->GetRefCount(), 2);
    const StrongPtr<Probe> pMoved = std::move(pDerived);
    EXPECT_FALSE(pDerived);
    // pCopied holds one reference and pMoved took over the one pDerived had, so the count is still
    // 2.
    EXPECT_EQ(pMoved->GetRefCount(), 2);
    EXPECT_TRUE(pCopied == pMoved);
    // is_convertible asks for implicit conversion only, so the explicit test for null used by
    // EXPECT_FALSE above remains possible.
    static_assert(!std::is_convertible_v<StrongPtr<Probe>, StrongPtr<DerivedProbe>>);
    static_assert(!std::is_convertible_v<StrongPtr<Probe>, bool>);
}

TEST(StrongPtrTest, ComparisonsFollowThePointersAndNeverCount)
{
    int iDestroyed = 0;
    const StrongPtr<Probe> pFirst(new Probe(iDestroyed));
    const StrongPtr<Probe> pSecond(new Probe(iDestroyed));
    const StrongPtr<Probe> pFirstAgain = pFirst;
    const StrongPtr<Probe> pNull;

    EXPECT_TRUE(pFirst == pFirstAgain);
    EXPECT_TRUE(pFirst != pSecond);
    EXPECT_TRUE(pNull == nullptr);
    EXPECT_TRUE(pFirst != nullptr);
    EXPECT_TRUE(pFirst == pFirst.Get());
    // Which object has the lower address is not known, so the result is compared with that of the
    // raw pointers.
    EXPECT_EQ(pFirst < pSecond, pFirst.Get() < pSecond.Get());
    EXPECT_TRUE((pFirst <=> pFirstAgain) == 0);

    // An object nobody holds yet: comparing against it must not take (and then drop) a reference.
    Probe* pLoose = new Probe(iDestroyed);
    EXPECT_FALSE(pFirst == pLoose);
    EXPECT_EQ(pLoose->GetRefCount(), 0);
    EXPECT_EQ(iDestroyed, 0);
    // With a count of 0 no holder will ever delete it, so the test does.
    delete pLoose;
}
