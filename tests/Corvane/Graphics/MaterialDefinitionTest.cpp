#include "Corvane/Graphics/MaterialDefinition.h"

#include "Corvane/Graphics/Material.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Corvane;
using Graphics::MaterialDefinition;
using Math::Vector4;

TEST(MaterialDefinitionTest, VectorsAreKeptByNameAndASetReplacesTheValue)
{
    MaterialDefinition oDefinition;
    EXPECT_FALSE(oDefinition.HasVector("ColorStart"));
    EXPECT_EQ(oDefinition.GetVector("ColorStart"), Vector4());

    oDefinition.SetVector("ColorStart", {1.0f, 2.0f, 3.0f, 4.0f});
    oDefinition.SetVector("ColorEnd", {5.0f, 6.0f, 7.0f, 8.0f});
    oDefinition.SetVector("ColorStart", {0.5f, 0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(oDefinition.HasVector("ColorStart"));
    EXPECT_EQ(oDefinition.GetVector("ColorStart"), Vector4(0.5f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(oDefinition.GetVector("ColorEnd"), Vector4(5.0f, 6.0f, 7.0f, 8.0f));
}

// Many materials read one owner's vectors: the owner's later sets show in each of them, in copies made of
// them, over their own values of the same name, and not once they stop sharing.
TEST(MaterialDefinitionTest, SharedVectorsShowLiveInEverySharerAndItsCopies)
{
    const auto pShared = std::make_shared<MaterialDefinition>();
    Graphics::Material oFirst;
    Graphics::Material oSecond;
    oFirst.GetDefinition().SetVector("ColorStart", {1.0f, 0.0f, 0.0f, 1.0f});
    oFirst.GetDefinition().SetVector("ReflectionScrollI", {9.0f, 9.0f, 9.0f, 9.0f});
    oFirst.GetDefinition().ShareVectors(pShared);
    oSecond.GetDefinition().ShareVectors(pShared);
    Graphics::Material oCopy;
    oCopy.CopyFrom(oSecond);
    EXPECT_FALSE(oSecond.GetDefinition().HasVector("ReflectionScrollI")) << "nothing shared is set yet";

    pShared->SetVector("ReflectionScrollI", {0.0f, 1.0f, 0.0f, 0.0f});
    for (const Graphics::Material* pMaterial : {&oFirst, &oSecond, &oCopy})
    {
        EXPECT_TRUE(pMaterial->GetDefinition().HasVector("ReflectionScrollI"));
        EXPECT_EQ(pMaterial->GetDefinition().GetVector("ReflectionScrollI"), Vector4(0.0f, 1.0f, 0.0f, 0.0f));
    }
    EXPECT_EQ(oFirst.GetDefinition().GetVector("ColorStart"), Vector4(1.0f, 0.0f, 0.0f, 1.0f))
        << "its own vectors stay readable";

    oFirst.GetDefinition().ShareVectors(nullptr);
    EXPECT_EQ(oFirst.GetDefinition().GetVector("ReflectionScrollI"), Vector4(9.0f, 9.0f, 9.0f, 9.0f));
    EXPECT_FALSE(oSecond.GetDefinition().HasVector("ColorStart"));
}

namespace
{

// Writes its count of writes so far into "ReflectionScrollI", as it stands at the write.
class CountingSource final : public MaterialDefinition::VectorSource
{
public:
    void WriteVectors(MaterialDefinition& oDefinition) override
    {
        ++m_iWrites;
        oDefinition.SetVector("ReflectionScrollI", {static_cast<float>(m_iWrites), m_fInput, 0.0f, 0.0f});
    }

    int m_iWrites = 0;
    float m_fInput = 0.0f;
};

} // namespace

// Vectors worked out on read: the source writes once per mark, at the first read or write after it, so a
// sharer, a walk over the vectors, a copy of the parameters and a later set all see what an eager write
// would have left.
TEST(MaterialDefinitionTest, PendingVectorsAreWrittenOnceAtTheFirstReadOrWriteAfterTheMark)
{
    const auto pShared = std::make_shared<MaterialDefinition>();
    Graphics::Material oSharer;
    oSharer.GetDefinition().ShareVectors(pShared);
    CountingSource oSource;
    oSource.m_fInput = 7.0f;
    pShared->SetPendingVectors(&oSource);
    EXPECT_EQ(oSource.m_iWrites, 0) << "nothing written before anyone reads";
    EXPECT_EQ(oSharer.GetDefinition().GetVector("ReflectionScrollI"), Vector4(1.0f, 7.0f, 0.0f, 0.0f));
    EXPECT_TRUE(pShared->HasVector("ReflectionScrollI"));
    EXPECT_EQ(oSource.m_iWrites, 1) << "one write per mark";

    struct Reader
    {
        const char* szWhat;
        Vector4 (*pRead)(const MaterialDefinition& oShared);
    };
    const Reader aReaders[] = {
        {"a walk over the vectors",
         [](const MaterialDefinition& oShared) { return oShared.GetVectors()[0].second; }},
        {"a copy of the parameters",
         [](const MaterialDefinition& oShared)
         {
             MaterialDefinition oCopy;
             oCopy.TakeParametersFrom(oShared);
             return oCopy.GetVector("ReflectionScrollI");
         }},
    };
    for (const Reader& oReader : aReaders)
    {
        const int iWrites = oSource.m_iWrites;
        pShared->SetPendingVectors(&oSource);
        EXPECT_EQ(oReader.pRead(*pShared), Vector4(static_cast<float>(iWrites + 1), 7.0f, 0.0f, 0.0f))
            << oReader.szWhat;
    }

    pShared->SetPendingVectors(&oSource);
    pShared->SetVector("ReflectionScrollI", {0.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(pShared->GetVector("ReflectionScrollI"), Vector4(0.0f, 0.0f, 0.0f, 1.0f))
        << "a set after the mark wins, as it would after an eager write";
    const int iWrites = oSource.m_iWrites;
    pShared->WritePendingVectors();
    EXPECT_EQ(oSource.m_iWrites, iWrites) << "the set took the pending write";
}
