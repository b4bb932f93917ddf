/*
 * Checks the records that describe types at run time. Each kind has one record, found through the
 * traits by type or through an object's GetTypeInfo, and records are told apart by address. A
 * template's record bears the template's name without its arguments and points to the record of
 * its element as the second; a plain kind has no second.
 */
#include "Corvane/Core/TypeInfoTraits.h"
#include "Corvane/Core/ComponentResourceWrapper.h"
#include "Corvane/Core/EntityPropertyVector.h"
#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/Core/ResourcePtrHolder.h"
#include "Corvane/Graphics/AnimationGeneric.h"
#include "Corvane/Graphics/BaseTexture.h"
#include "Corvane/vector.h"

#include <gtest/gtest.h>

using namespace Corvane;
using Core::TypeInfoTraits;

namespace
{

using TextureHolder = Core::ResourcePtrHolder<Graphics::BaseTexture>;
using AnimationHolder = Core::ResourcePtrHolder<Graphics::AnimationGeneric>;

} // namespace

TEST(TypeInfoTraitsTest, TemplateKindsHaveTheirNamesAndTheElementKindAsSecondRecord)
{
    struct Case
    {
        const Core::TYPE_INFO* pRecord;
        const char* szName;
        // Null for kinds that have no element type.
        const Core::TYPE_INFO* pSecond;
    };
    // The second record goes down one level at a time: the wrapper around a StrongPtr of a
    // TextureHolder names the StrongPtr's record, not that of the holder or the texture.
    const Case aCases[] = {
        {TypeInfoTraits<Corvane::vector<float>>::GetTypeInfo(), "Corvane::vector",
         TypeInfoTraits<float>::GetTypeInfo()},
        {TypeInfoTraits<Corvane::vector<int>>::GetTypeInfo(), "Corvane::vector",
         TypeInfoTraits<int>::GetTypeInfo()},
        {TypeInfoTraits<Corvane::vector<std::string>>::GetTypeInfo(), "Corvane::vector",
         TypeInfoTraits<std::string>::GetTypeInfo()},
        {TypeInfoTraits<TextureHolder>::GetTypeInfo(), "Corvane::Core::ResourcePtrHolder",
         TypeInfoTraits<Graphics::BaseTexture>::GetTypeInfo()},
        {TypeInfoTraits<Core::StrongPtr<AnimationHolder>>::GetTypeInfo(), "Corvane::Core::StrongPtr",
         TypeInfoTraits<AnimationHolder>::GetTypeInfo()},
        {TypeInfoTraits<Core::ComponentResourceWrapper<unsigned long>>::GetTypeInfo(),
         "Corvane::Core::ComponentResourceWrapper", TypeInfoTraits<unsigned long>::GetTypeInfo()},
        {TypeInfoTraits<Core::ComponentResourceWrapper<Core::StrongPtr<TextureHolder>>>::GetTypeInfo(),
         "Corvane::Core::ComponentResourceWrapper",
         TypeInfoTraits<Core::StrongPtr<TextureHolder>>::GetTypeInfo()},
        {TypeInfoTraits<Core::GenericStringEnum>::GetTypeInfo(), "Corvane::Core::GenericStringEnum", nullptr},
        {TypeInfoTraits<Core::EntityPropertyVector>::GetTypeInfo(), "Corvane::Core::EntityPropertyVector",
         nullptr},
        {TypeInfoTraits<Graphics::AnimationGeneric>::GetTypeInfo(), "Corvane::Graphics::AnimationGeneric",
         nullptr},
    };
    for (const Case& oCase : aCases)
    {
        // Names are compared as text, while the records below are compared by address.
        EXPECT_STREQ(oCase.pRecord->GetTypeName(), oCase.szName);
        EXPECT_EQ(oCase.pRecord->GetSecond(), oCase.pSecond) << oCase.szName;
        // The second record is not a base type: the parent is a separate link, and it is null for
        // all these kinds.
        EXPECT_EQ(oCase.pRecord->GetParent(), nullptr) << oCase.szName;
    }
    // One record per element kind, built once.
    EXPECT_EQ(aCases[0].pRecord, TypeInfoTraits<Corvane::vector<float>>::GetTypeInfo());
    // Both records are named "Corvane::vector", so the name alone does not tell a vector of float
    // from a vector of int.
    EXPECT_NE(aCases[0].pRecord, aCases[1].pRecord);
}

TEST(TypeInfoTraitsTest, ValuesWithTheReferenceInterfaceReportTheirKind)
{
    // Default-built objects are enough, as the record depends on the type and not on what the
    // object holds: an empty wrapper still reports its full kind.
    const Core::EntityPropertyVector oLinks;
    const Core::ComponentResourceWrapper<Core::StrongPtr<TextureHolder>> oTexture;
    EXPECT_EQ(oLinks.GetTypeInfo(), TypeInfoTraits<Core::EntityPropertyVector>::GetTypeInfo());
    EXPECT_EQ(
        oTexture.GetTypeInfo(),
        (TypeInfoTraits<Core::ComponentResourceWrapper<Core::StrongPtr<TextureHolder>>>::GetTypeInfo()));
}
