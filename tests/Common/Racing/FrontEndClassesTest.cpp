/*
 * Checks the type record and the written properties of six front-end components against one table.
 * For each row the test builds the class and its parent on a shared actor, compares their type
 * records, then writes both as text and expects the class's text to be the parent's followed by
 * the row's own part. A row therefore lists only what its class adds, and a change to a parent's
 * properties needs no edit in the rows of its children.
 */
#include "Common/Racing/RcAnimationOnButton.h"
#include "Common/Racing/RcBaseHUD.h"
#include "Common/Racing/RcGarageManager.h"
#include "Common/Racing/RcHUD.h"
#include "Common/Racing/RcHUDShowroom.h"
#include "Common/Racing/RcMaterialInterpolator.h"
#include "Corvane/Core/DataCheck.h"
#include "Corvane/Core/SerializationContext.h"
#include "Corvane/Core/SerializationElement.h"
#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/GameServices/Actor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Corvane;

namespace
{

using MakeFunction = std::unique_ptr<GameServices::Component> (*)(GameServices::Actor&);

// Each instantiation has the same plain signature, so the table can hold makers of different
// classes as function pointers; the caller owns the component returned.
template <class T> std::unique_ptr<GameServices::Component> Make(GameServices::Actor& oActor)
{
    return std::make_unique<T>(oActor, GameServices::CreationDesc());
}

// Every property of the component, ancestors' first, as the level writer writes them.
std::string PropertiesText(GameServices::Component& oComponent)
{
    // Registration is repeated on every call and comes before the writing, so callers need no
    // set-up of their own and parent and child texts are made the same way.
    oComponent.RegisterMyStaticMember();
    std::string sText;
    Core::SerializationElement oElement = Core::SerializationElement::ForWriting(sText);
    EXPECT_TRUE(oComponent.SerializeProperties(Core::SerializationContext::GetEngineContext(), oElement));
    return sText;
}

} // namespace

// Each class's record names it and its parent, and a new component writes the parent's properties
// followed by its own, with the start values, under the names that level files use.
TEST(RcFrontEndClassesTest, EachClassHasItsRecordAndWritesItsOwnPropertiesWithTheirStartValues)
{
    struct Case
    {
        const char* szClass;
        const char* szParent;
        MakeFunction pMake;
        MakeFunction pMakeParent;
        const char* szOwnProperties;
    };
    using Component = GameServices::Component;
    // Every property ends with a comma and a space, the last one too, so the parent's text and the
    // row's join without a separator. 0.800000012 is the float nearest to 0.8 written with nine
    // significant digits. Order, spacing and start values all count, because the texts are
    // compared whole.
    const Case aCases[] = {
        {"RcBaseHUD", "Corvane::GameServices::Component", &Make<RcBaseHUD>, &Make<Component>, ""},
        {"RcHUD", "RcBaseHUD", &Make<RcHUD>, &Make<RcBaseHUD>, ""},
        {"RcHUDShowroom", "Corvane::GameServices::Component", &Make<RcHUDShowroom>, &Make<Component>,
         R"(["CamAnim"] = 0, )"},
        {"RcMaterialInterpolator", "Corvane::GameServices::Component", &Make<RcMaterialInterpolator>,
         &Make<Component>,
         R"(["Materials"] = {}, ["Material to change"] = "", ["Transition time"] = 2, ["UseButton"] = true, )"},
        {"RcAnimationOnButton", "Corvane::GameServices::Component", &Make<RcAnimationOnButton>,
         &Make<Component>, R"(["Speed"] = 1, ["Reverse"] = false, ["UseButton"] = true, )"},
        {"RcGarageManager", "Corvane::GameServices::Component", &Make<RcGarageManager>, &Make<Component>,
         R"(["Orbit Max Distance"] = 5, ["Orbit Start Target Height"] = 0.800000012, )"
         R"(["Orbit Start Position"] = {0, 3, 0.800000012}, ["Hud"] = 0, )"},
    };
    Core::DataCheck::SetLogToStderr(false);
    // The components are built with a reference to this actor, so it is declared outside the loop
    // and outlives them all.
    GameServices::Actor oActor("Holder", 1, nullptr);
    for (const Case& oCase : aCases)
    {
        std::unique_ptr<GameServices::Component> pComponent = oCase.pMake(oActor);
        std::unique_ptr<GameServices::Component> pParent = oCase.pMakeParent(oActor);
        const Core::TYPE_INFO* pType = pComponent->GetTypeInfo();
        EXPECT_STREQ(pType->GetTypeName(), oCase.szClass);
        // This one is an ASSERT because the lines below call through the parent pointer; a null
        // one ends the test and leaves the remaining rows unchecked.
        ASSERT_NE(pType->GetParent(), nullptr) << oCase.szClass;
        EXPECT_EQ(pType->GetParent(), pParent->GetTypeInfo()) << oCase.szClass;
        EXPECT_STREQ(pType->GetParent()->GetTypeName(), oCase.szParent);
        EXPECT_EQ(PropertiesText(*pComponent), PropertiesText(*pParent) + oCase.szOwnProperties)
            << oCase.szClass;
        // The member map must exist even for RcBaseHUD and RcHUD, which add no properties of their
        // own.
        EXPECT_NE(pType->GetMemberMap(), nullptr) << oCase.szClass;
    }
    EXPECT_TRUE(Core::DataCheck::GetReports().empty());
}
