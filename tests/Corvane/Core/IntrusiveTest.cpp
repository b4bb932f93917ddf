/*
 * Checks the reference count of Intrusive: it starts at zero, and the Release that brings it back
 * to zero deletes the object through its virtual destructor.
 */
#include "Corvane/Core/Intrusive.h"

#include <gtest/gtest.h>

using Corvane::Core::Intrusive;

namespace
{

class Probe : public Intrusive
{
public:
    explicit Probe(int& iDestroyed) : m_iDestroyed(iDestroyed) {}
    ~Probe() override { ++m_iDestroyed; }

private:
    // Refers to a counter in the test, which outlives the probe and can be read after the
    // deletion.
    int& m_iDestroyed;
};

} // namespace

TEST(IntrusiveTest, CountsReferencesAndTheLastReleaseDeletesOnce)
{
    int iDestroyed = 0;
    Probe* pProbe = new Probe(iDestroyed);
    EXPECT_EQ(pProbe->GetRefCount(), 0);
    pProbe->AddRef();
    pProbe->AddRef();
    EXPECT_EQ(pProbe->GetRefCount(), 2);
    pProbe->Release();
    EXPECT_EQ(pProbe->GetRefCount(), 1);
    EXPECT_EQ(iDestroyed, 0);
    pProbe->Release();
    EXPECT_EQ(iDestroyed, 1);
}

TEST(IntrusiveTest, DeletesThroughTheVirtualDestructor)
{
    int iDestroyed = 0;
    Intrusive* pBase = new Probe(iDestroyed);
    pBase->AddRef();
    pBase->Release();
    EXPECT_EQ(iDestroyed, 1);
}
