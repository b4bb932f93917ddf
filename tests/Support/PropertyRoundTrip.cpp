/*
 * Checks that component properties survive being set, saved and loaded again. Run generates a
 * level with one actor per class, changes the properties through Lua and keeps each new value in
 * the Lua table RoundTrip.Expected. It then writes the level to text, loads that text into a
 * second level and compares the properties there with the table. Both passes build small Lua
 * scripts and share the global script state, so the helpers must be loaded first. Problems are
 * gathered as text, and an empty result means that none was found.
 */
#include "tests/Support/PropertyRoundTrip.h"

#include "Corvane/Core/FileSystemController.h"
#include "Corvane/Core/GenericStringEnum.h"
#include "Corvane/Core/LuaScript.h"
#include "Corvane/Core/MemberMap.h"
#include "Corvane/Core/MemberTraits.h"
#include "Corvane/Core/TYPE_INFO.h"
#include "Corvane/GameServices/Actor.h"
#include "Corvane/GameServices/Component.h"
#include "Corvane/GameServices/Level.h"
#include "Corvane/GameServices/LevelLoader.h"
#include "Corvane/GameServices/LevelWriter.h"
#include "Corvane/GameServices/LuaBinding.h"
#include "Corvane/GameServices/ObjectFactory.h"

#include <lua.hpp>

#include <memory>

using namespace Corvane;

namespace
{

// Lua helpers the checks run: a tolerant deep comparison and the value changes per kind.
const char* const s_szHelpers = R"(
RoundTrip = {}
function RoundTrip.Same(a, b)
  if type(a) ~= type(b) then return false end
  if type(a) == "number" then return math.abs(a - b) <= 1e-4 * math.max(1, math.abs(a)) end
  if type(a) ~= "table" then return a == b end
  for k, x in pairs(a) do if not RoundTrip.Same(x, b[k]) then return false end end
  for k in pairs(b) do if a[k] == nil then return false end end
  return true
end
function RoundTrip.Shift(v, d) local t = {} for i = 1, #v do t[i] = v[i] + d end return t end
function RoundTrip.Append(v, x) local t = {} for i = 1, #v do t[i] = v[i] end t[#t + 1] = x return t end
function RoundTrip.Show(v)
  if type(v) ~= "table" then return tostring(v) end
  local t = {} for i = 1, #v do t[i] = RoundTrip.Show(v[i]) end
  for k, x in pairs(v) do if type(k) ~= "number" then t[#t + 1] = k .. " = " .. RoundTrip.Show(x) end end
  return "{" .. table.concat(t, ", ") .. "}"
end
)";

// Actors the entity links of the generated level point at.
constexpr int s_iLinkUID1 = 9001;
// Class actors are numbered from 1 in BuildLevel, so these UIDs stay clear of them for up to 9000
// classes.
constexpr int s_iLinkUID2 = 9002;

// BuildLevel writes this name and ComponentOf searches for it, so both must go through here.
std::string ClassActorName(Core::StringId oClass)
{
    return "Actor_" + oClass.GetString();
}

// Returns the level as Lua source. For classes A and B it holds the two link actors without
// components, then Actor_A with UID 1 and Actor_B with UID 2, each with a single component of its
// class.
std::string BuildLevel(const std::vector<Core::StringId>& oClasses)
{
    std::string sLevel = "Actors = {\n";
    sLevel += "  { Name = 'Link1', UID = " + std::to_string(s_iLinkUID1) + " },\n";
    sLevel += "  { Name = 'Link2', UID = " + std::to_string(s_iLinkUID2) + " },\n";
    for (std::size_t i = 0; i < oClasses.size(); ++i)
    {
        sLevel += "  { Name = '" + ClassActorName(oClasses[i]) + "', UID = " + std::to_string(i + 1) +
                  ", Components = { { Class = '" + oClasses[i].GetString() + "' } } },\n";
    }
    return sLevel + "}\n";
}

// Another valid choice of an enumeration property, as a Lua string literal; empty when there is none.
std::string OtherChoice(Core::MemberTraitsInterface& oMember, GameServices::Component& oComponent)
{
    // A null result means the member does not hold a GenericStringEnum, and the caller then gets
    // the empty "no value" answer.
    auto* pTyped = dynamic_cast<Core::MemberTraits<Core::GenericStringEnum>*>(&oMember);
    if (!pTyped)
    {
        return "";
    }
    const Core::GenericStringEnum oValue = pTyped->GetValue(&oComponent);
    // The last entry of the table is left out of the search.
    const int iChoices = static_cast<int>(oValue.SizeOf()) - 1;
    for (int i = 1; i < iChoices; ++i)
    {
        // Starts one past the current entry and wraps round, so the current one is never offered.
        // With iChoices 3 and entry 2 selected it tries 0, then 1.
        const int iIndex = (oValue.GetEntryIndex() + i) % iChoices;
        if (oValue.IsChoice(iIndex))
        {
            return "'" + oValue.GetTable()[iIndex].m_oName.GetString() + "'";
        }
    }
    return "";
}

// A Lua expression for a new value of the property, from its current value `v`; empty for an
// unknown kind.
std::string NewValueExpression(Core::MemberTraitsInterface& oMember, GameServices::Component& oComponent)
{
    const Core::TYPE_INFO* pKind = oMember.GetTypeInfo();
    const std::string sKind = pKind->GetTypeName();
    // The second type is the element type of a vector; it can be null, which leaves the name
    // empty.
    const std::string sElement = pKind->GetSecond() ? pKind->GetSecond()->GetTypeName() : "";
    if (sKind == "bool")
    {
        return "not v";
    }
    if (sKind == "int" || sKind == "unsigned long")
    {
        return "v + 1";
    }
    if (sKind == "float")
    {
        // The step has a fraction, so a float that was cut to a whole number on the way would be
        // noticed.
        return "v + 1.5";
    }
    if (sKind == "std::string")
    {
        return "v .. 'x'";
    }
    // rfind from position 0 can match only at the start, so this is a prefix test that covers
    // every math type by one rule: 0.25 is added to each element.
    if (sKind.rfind("Corvane::Math::", 0) == 0)
    {
        return "RoundTrip.Shift(v, 0.25)";
    }
    if (sKind == "Corvane::vector")
    {
        if (sElement == "Corvane::Core::ComponentResourceWrapper")
        {
            return "RoundTrip.Append(v, 'DATA:/ROUNDTRIP/OTHER_RESOURCE.RES')";
        }
        if (sElement == "Corvane::Physics::ShapeDesc")
        {
            return "RoundTrip.Append(v, {Type = 'Box', Size = {1, 2, 3}, Position = {0, 0, 1.5}})";
        }
        // Any other element type is taken to be numeric and gets a 2 appended.
        return sElement == "std::string" ? "RoundTrip.Append(v, 'y')" : "RoundTrip.Append(v, 2)";
    }
    if (sKind == "Corvane::Core::GenericStringEnum")
    {
        return OtherChoice(oMember, oComponent);
    }
    if (sKind == "Corvane::Core::ComponentResourceWrapper")
    {
        return "'DATA:/ROUNDTRIP/OTHER_RESOURCE.RES'";
    }
    if (sKind == "Corvane::Core::EntityProperty")
    {
        // Lua's "and ... or" picks the other link: 9001 becomes 9002, and anything else becomes
        // 9001. It works because a number is always true in Lua, even 0.
        return "(v == " + std::to_string(s_iLinkUID1) + ") and " + std::to_string(s_iLinkUID2) + " or " +
               std::to_string(s_iLinkUID1);
    }
    if (sKind == "Corvane::Core::EntityPropertyVector")
    {
        // The list is replaced outright and does not depend on v; both UIDs belong to actors that
        // BuildLevel puts in the level.
        return "{" + std::to_string(s_iLinkUID1) + ", " + std::to_string(s_iLinkUID2) + "}";
    }
    // The empty string makes ChangeEveryProperty report a failure, so a new property kind needs a
    // branch above.
    return "";
}

// Runs a chunk in the shared script state. sError is written only on failure. The "=" in the chunk
// name makes Lua show "RoundTrip" as it stands in messages, in place of the script's text.
bool RunLua(const std::string& sScript, std::string& sError)
{
    Core::LuaScript* pScript = Core::LuaScript::GetInstance();
    if (pScript->DoString(sScript.c_str(), "=RoundTrip") == 0)
    {
        return true;
    }
    sError = pScript->GetLastError();
    return false;
}

// lua_setglobal pops the pushed component, so the stack ends as it began. Scripts reach the
// component under this name until the next call with the same name replaces it.
void PushAsGlobal(GameServices::Component& oComponent, const char* szName)
{
    lua_State* pLua = Core::LuaScript::GetInstance()->GetState();
    GameServices::LuaBinding::PushComponent(pLua, &oComponent);
    lua_setglobal(pLua, szName);
}

// Looks through the root actors only and returns the first component of the actor named after the
// class. The level keeps ownership, so the pointer is good only while the level lives; null means
// no such actor, or one without components.
GameServices::Component* ComponentOf(const GameServices::Level& oLevel, Core::StringId oClass)
{
    for (const auto& pActor : oLevel.GetRootActors())
    {
        if (pActor->GetName() == Core::StringId(ClassActorName(oClass)) && !pActor->GetComponents().empty())
        {
            return pActor->GetComponents()[0].get();
        }
    }
    return nullptr;
}

// Sets a new value on every property of the class and keeps the expected values in RoundTrip.Expected.
void ChangeEveryProperty(Core::StringId oClass, GameServices::Component& oComponent,
                         std::vector<std::string>& oFailures)
{
    PushAsGlobal(oComponent, "c");
    for (Core::MemberTraitsInterface* pMember : Core::MemberMap::CollectHierarchy(oComponent.GetTypeInfo()))
    {
        const std::string sWhere = oClass.GetString() + " \"" + pMember->GetName().GetString() + "\"";
        const std::string sNew = NewValueExpression(*pMember, oComponent);
        // A kind without a new value counts as a failure and is not passed over quietly; the
        // remaining properties are still tried.
        if (sNew.empty())
        {
            oFailures.push_back(sWhere + ": no new value for kind " + pMember->GetTypeInfo()->GetTypeName());
            continue;
        }
        const std::string sName = "'" + pMember->GetName().GetString() + "'";
        const std::string sKey = "'" + oClass.GetString() + "/' .. " + sName;
        std::string sError;
        // Reads the value, sets a changed one and reads it back at once. A float "Speed" of 2.0 in
        // class Truck gets n = 3.5, and Expected['Truck/Speed'] becomes 3.5. The assert comes
        // before the store, so a property that fails here has no expected value and is not
        // reported a second time after the reload.
        const std::string sScript = "local v = c:GetValue(" + sName + ")\nlocal n = " + sNew +
                                    "\nc:SetValue(" + sName + ", n)\nlocal r = c:GetValue(" + sName +
                                    ")\nassert(RoundTrip.Same(r, n), 'read back ' .. RoundTrip.Show(r) .. "
                                    "' after setting ' .. RoundTrip.Show(n))\nRoundTrip.Expected[" +
                                    sKey + "] = n\n";
        if (!RunLua(sScript, sError))
        {
            oFailures.push_back(sWhere + ": " + sError);
        }
    }
}

// The second pass: it walks the same member list on the reloaded component and builds the same
// class/name keys, so the two key expressions must stay alike.
void CheckEveryProperty(Core::StringId oClass, GameServices::Component& oComponent,
                        std::vector<std::string>& oFailures)
{
    PushAsGlobal(oComponent, "c");
    for (Core::MemberTraitsInterface* pMember : Core::MemberMap::CollectHierarchy(oComponent.GetTypeInfo()))
    {
        const std::string sName = "'" + pMember->GetName().GetString() + "'";
        const std::string sKey = "'" + oClass.GetString() + "/' .. " + sName;
        std::string sError;
        // The test is against nil and not for truth, because a bool changed from true is stored as
        // false and must still be compared. Numbers may differ by 1e-4 times the larger of 1 and
        // the value's size, so 1000 may be off by 0.1.
        const std::string sScript = "local e = RoundTrip.Expected[" + sKey +
                                    "]\nif e ~= nil then local r = " + "c:GetValue(" + sName +
                                    ")\nassert(RoundTrip.Same(r, e), 'reloaded ' .. "
                                    "RoundTrip.Show(r) .. ' instead of ' .. RoundTrip.Show(e)) end\n";
        if (!RunLua(sScript, sError))
        {
            oFailures.push_back(oClass.GetString() + " \"" + pMember->GetName().GetString() +
                                "\": " + sError);
        }
    }
}

// Writes the text to the level's own path and loads it from there, so each level needs a path of
// its own. Both ways to fail add a message and return false.
bool LoadLevelText(const std::string& sText, GameServices::Level& oLevel, std::vector<std::string>& oFailures)
{
    std::string sError;
    // The level runs from text through the same loader as files: write it where the loader looks.
    Core::FileSystemController& oFiles = Core::FileSystemController::GetInstance();
    std::unique_ptr<Core::File> pFile;
    // The conditions run left to right: the file is created, written, then released, and all of it
    // has to succeed before the loader opens the same path.
    if (oFiles.NewFile(oLevel.GetPath(), pFile, false) != 0 || !pFile->Write(sText.data(), sText.size()) ||
        pFile->Release() != 0)
    {
        oFailures.push_back("cannot write " + oLevel.GetPath().GetString());
        return false;
    }
    if (GameServices::LevelLoader::Load(oLevel.GetPath(), oLevel) != 0)
    {
        oFailures.push_back("the level " + oLevel.GetPath().GetString() + " did not load cleanly");
        return false;
    }
    return true;
}

} // namespace

std::vector<std::string> PropertyRoundTrip::Run(const std::vector<Core::StringId>& oClasses)
{
    std::vector<std::string> oFailures;
    std::string sError;
    // Expected is emptied here along with loading the helpers, so values of an earlier Run cannot
    // leak into this one.
    if (!RunLua(std::string(s_szHelpers) + "RoundTrip.Expected = {}\n", sError))
    {
        return {sError};
    }
    std::string sSaved;
    {
        // This level lives only inside the block. It is destroyed before the saved text is loaded,
        // so only sSaved and the Lua table carry anything over to the second half.
        GameServices::Level oLevel("DATA:/ROUNDTRIP/GENERATED.CLM");
        if (!LoadLevelText(BuildLevel(oClasses), oLevel, oFailures))
        {
            return oFailures;
        }
        for (Core::StringId oClass : oClasses)
        {
            GameServices::Component* pComponent = ComponentOf(oLevel, oClass);
            if (!pComponent)
            {
                // The class is reported and left out of the changes, while the other classes are
                // still checked.
                oFailures.push_back(oClass.GetString() + ": no component made");
                continue;
            }
            ChangeEveryProperty(oClass, *pComponent, oFailures);
        }
        // The level is written once all classes are changed, since the text has to hold every new
        // value.
        sSaved = GameServices::LevelWriter::Write(oLevel);
    }
    GameServices::Level oReloaded("DATA:/ROUNDTRIP/SAVED.CLM");
    if (!LoadLevelText(sSaved, oReloaded, oFailures))
    {
        // The list may already hold failures from the first half, and they are returned along with
        // the load's own.
        return oFailures;
    }
    for (Core::StringId oClass : oClasses)
    {
        if (GameServices::Component* pComponent = ComponentOf(oReloaded, oClass))
        {
            CheckEveryProperty(oClass, *pComponent, oFailures);
        }
    }
    return oFailures;
}
