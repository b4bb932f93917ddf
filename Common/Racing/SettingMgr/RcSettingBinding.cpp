/*
 * Ties a component's fields to named values held by the settings manager. Declaring sends each
 * field's current value as the default and records the field's address with the setting ids;
 * reading back walks the same records and writes the manager's values through those addresses. The
 * type held in the field variant decides how many ids a record has, and the read relies on that
 * count. Lists record no ids: theirs are worked out from key and index at each use. The addresses
 * are raw, so the fields must outlive every read.
 */
#include "Common/Racing/SettingMgr/RcSettingBinding.h"

#include "Common/Racing/SettingMgr/RcSettingMgr.h"
#include "Common/Racing/SettingMgr/RcSettingMirror.h"
#include "Common/Racing/SettingMgr/RcSettingValue.h"
#include "Common/Racing/SettingMgr/SettingListener.h"
#include "Corvane/GameServices/EditorNotifier.h"
#include "Corvane/Qel/QelGameContext.h"

namespace
{

constexpr int FLOAT = RcSettingValue::E_SETTING_TYPE_FLOAT;
constexpr int INT = RcSettingValue::E_SETTING_TYPE_INT;

// The components of a vector field, in the order they are declared.
constexpr const char* s_aszComponents[] = {".x", ".y", ".z"};

} // namespace

// Starts afresh on each call: earlier records are dropped, so the positions taken by GetId, GetInt
// and GetFloat count from the latest table. Without the manager it leaves before touching the
// group or the records.
void RcSettingBinding::Declare(std::string_view sGroup, const std::vector<Setting>& vSettings)
{
    if (!g_pRcSettingMgr)
    {
        return;
    }
    // Set before the loop, because DeclareBound builds the full names from m_sGroup.
    m_sGroup = sGroup;
    m_vBound.clear();
    for (const Setting& oSetting : vSettings)
    {
        DeclareBound(oSetting);
    }
    m_bDeclared = true;
}

void RcSettingBinding::DeclareBound(const Setting& oSetting)
{
    Bound oBound{oSetting.sKey, oSetting.pField, oSetting.bReadBack, {}};
    const std::string sName = GetFullName(oSetting.sKey);
    // Declares without recording an id. List elements use it directly, so a list's vIds stays
    // empty.
    auto DeclareOne = [&oSetting](const std::string& sFullName, int iType, float fDefault)
    {
        g_pRcSettingMgr->DeclareSetting(sFullName, iType, fDefault, oSetting.fStep, oSetting.fMin,
                                        oSetting.fMax);
    };
    // Records ids in the order of the calls, and GetId and ReadBound index them by that order: for
    // a vector 0 is x, 1 is y and 2 is z.
    auto DeclareIn = [&](const std::string& sFullName, int iType, float fDefault)
    {
        DeclareOne(sFullName, iType, fDefault);
        oBound.vIds.push_back(RcSettingMgr::GetSettingId(sFullName));
    };
    if (float* const* ppFloat = std::get_if<float*>(&oSetting.pField))
    {
        DeclareIn(sName, FLOAT, **ppFloat);
    }
    else if (bool* const* ppFlag = std::get_if<bool*>(&oSetting.pField))
    {
        // Defaults travel as floats whatever the setting's type, so a flag goes in as 1 or 0.
        DeclareIn(sName, INT, **ppFlag ? 1.0f : 0.0f);
    }
    else if (int* const* ppInt = std::get_if<int*>(&oSetting.pField))
    {
        DeclareIn(sName, INT, static_cast<float>(**ppInt));
    }
    else if (std::uint8_t* const* ppByte = std::get_if<std::uint8_t*>(&oSetting.pField))
    {
        DeclareIn(sName, INT, static_cast<float>(**ppByte));
    }
    else if (const Converted* pConverted = std::get_if<Converted>(&oSetting.pField))
    {
        // The default is given in the setting's units, and ReadBound applies the opposite
        // function. With a radians-to-degrees pair, a field of 1.5708 is declared as about 90, and
        // a setting of 90 comes back as about 1.5708.
        DeclareIn(sName, FLOAT, pConverted->pToSetting(*pConverted->pField));
    }
    else if (Corvane::Math::Vector2* const* ppVector2 =
                 std::get_if<Corvane::Math::Vector2*>(&oSetting.pField))
    {
        DeclareIn(sName + s_aszComponents[0], FLOAT, (*ppVector2)->x);
        DeclareIn(sName + s_aszComponents[1], FLOAT, (*ppVector2)->y);
    }
    else if (Corvane::Math::Vector3* const* ppVector3 =
                 std::get_if<Corvane::Math::Vector3*>(&oSetting.pField))
    {
        DeclareIn(sName + s_aszComponents[0], FLOAT, (*ppVector3)->x);
        DeclareIn(sName + s_aszComponents[1], FLOAT, (*ppVector3)->y);
        DeclareIn(sName + s_aszComponents[2], FLOAT, (*ppVector3)->z);
    }
    else
    {
        // The one alternative left. A type added to Field without its own branch above would end
        // here and make std::get throw.
        const Corvane::vector<float>& vList = *std::get<Corvane::vector<float>*>(oSetting.pField);
        for (std::size_t i = 0; i < vList.size(); ++i)
        {
            DeclareOne(GetFullName(oSetting.sKey, static_cast<int>(i)), FLOAT, vList[i]);
        }
    }
    m_vBound.push_back(std::move(oBound));
}

// Leaves m_bDeclared as it is, so Read does nothing on a binding that has only followed. The float
// pointer alternative is chosen so that GetIds and GetId use the recorded id instead of treating
// the record as a list.
void RcSettingBinding::Follow(std::string_view sGroup, const std::vector<std::string>& vKeys)
{
    m_sGroup = sGroup;
    m_vBound.clear();
    for (const std::string& sKey : vKeys)
    {
        // Never read back: the field stays empty.
        m_vBound.push_back(
            {sKey, static_cast<float*>(nullptr), false, {RcSettingMgr::GetSettingId(GetFullName(sKey))}});
    }
}

void RcSettingBinding::Listen(SettingListener& oListener) const
{
    if (!g_pRcSettingMgr)
    {
        return;
    }
    for (const Bound& oBound : m_vBound)
    {
        // Records with bReadBack false are included, since a component that reads a value itself
        // still has to hear that it changed.
        for (const std::uint32_t uId : GetIds(oBound))
        {
            g_pRcSettingMgr->AddListenerById(uId, &oListener);
        }
    }
}

// Works from the listener's address alone, so it needs neither the keys nor the list lengths that
// were in force when listening began.
void RcSettingBinding::StopListening(SettingListener& oListener)
{
    if (g_pRcSettingMgr)
    {
        g_pRcSettingMgr->RemoveListener(&oListener);
    }
}

void RcSettingBinding::Reload(std::uint32_t uId, Corvane::GameServices::Actor& oActor) const
{
    NotifyEditor(uId, oActor);
    Read();
}

void RcSettingBinding::Read() const
{
    // The declared test also keeps a binding that has only followed, whose field pointers are
    // null, away from ReadBound.
    if (!m_bDeclared || !g_pRcSettingMgr)
    {
        return;
    }
    for (const Bound& oBound : m_vBound)
    {
        if (oBound.bReadBack)
        {
            ReadBound(oBound);
        }
    }
}

void RcSettingBinding::NotifyEditor(std::uint32_t uId, Corvane::GameServices::Actor& oActor)
{
    if (uId != SettingListener::GetRefreshId() && !Corvane::QelGameContext::GetInstance().IsEditorMode())
    {
        Corvane::GameServices::EditorNotifier::OnActorModified(oActor, false);
    }
}

// For a Vector3, index 2 gives the id of z and index 3 gives 0. A list's id is made from the key
// and the index alone, without looking at the list's length.
std::uint32_t RcSettingBinding::GetId(std::size_t uSetting, int iIndex) const
{
    if (uSetting >= m_vBound.size() || iIndex < 0)
    {
        return 0;
    }
    const Bound& oBound = m_vBound[uSetting];
    if (std::holds_alternative<Corvane::vector<float>*>(oBound.pField))
    {
        return RcSettingMgr::GetSettingId(GetFullName(oBound.sKey, iIndex));
    }
    const auto uIndex = static_cast<std::size_t>(iIndex);
    return uIndex < oBound.vIds.size() ? oBound.vIds[uIndex] : 0;
}

int RcSettingBinding::GetInt(std::size_t uSetting) const
{
    return g_pRcSettingMgr ? g_pRcSettingMgr->GetIntById(GetId(uSetting)) : 0;
}

float RcSettingBinding::GetFloat(std::size_t uSetting, int iIndex) const
{
    return g_pRcSettingMgr ? g_pRcSettingMgr->GetFloatById(GetId(uSetting, iIndex)) : 0.0f;
}

// Changes the manager's value only; the bound field takes it at the next Read.
void RcSettingBinding::SetFloat(std::size_t uSetting, int iIndex, float fValue) const
{
    if (g_pRcSettingMgr)
    {
        g_pRcSettingMgr->SetFloatById(GetId(uSetting, iIndex), fValue);
    }
}

// Gives a list's ids for its length at the time of the call: one declared with three elements that
// now holds two yields ids for elements 0 and 1.
std::vector<std::uint32_t> RcSettingBinding::GetIds(const Bound& oBound) const
{
    const Corvane::vector<float>* const* ppList = std::get_if<Corvane::vector<float>*>(&oBound.pField);
    if (!ppList)
    {
        return oBound.vIds;
    }
    std::vector<std::uint32_t> vIds;
    for (std::size_t i = 0; i < (*ppList)->size(); ++i)
    {
        vIds.push_back(RcSettingMgr::GetSettingId(GetFullName(oBound.sKey, static_cast<int>(i))));
    }
    return vIds;
}

// Declaring, following, listening and reading all form names here from the current group, so the
// same key leads to the same id. In group "Car", the key "%s.Pitch.TargetValue" becomes
// "Car.Pitch.TargetValue".
std::string RcSettingBinding::GetFullName(std::string_view sKey, int iIndex) const
{
    return RcSettingMirror::FormatKey(sKey, m_sGroup, iIndex);
}

// Needs the manager to exist, which Read has checked. The branches must match those of
// DeclareBound: vIds is indexed without a bounds check, on the strength of the one, two or three
// ids recorded there for the same type.
void RcSettingBinding::ReadBound(const Bound& oBound) const
{
    const RcSettingMgr& oMgr = *g_pRcSettingMgr;
    const std::vector<std::uint32_t>& vIds = oBound.vIds;
    if (float* const* ppFloat = std::get_if<float*>(&oBound.pField))
    {
        **ppFloat = oMgr.GetFloatById(vIds[0]);
    }
    else if (bool* const* ppFlag = std::get_if<bool*>(&oBound.pField))
    {
        // A value of 2 turns the flag on under E_FLAG_NON_ZERO but off under E_FLAG_ONE.
        const int iValue = oMgr.GetIntById(vIds[0]);
        **ppFlag = m_eFlagRule == E_FLAG_ONE ? iValue == 1 : iValue != 0;
    }
    else if (int* const* ppInt = std::get_if<int*>(&oBound.pField))
    {
        **ppInt = oMgr.GetIntById(vIds[0]);
    }
    else if (std::uint8_t* const* ppByte = std::get_if<std::uint8_t*>(&oBound.pField))
    {
        **ppByte = static_cast<std::uint8_t>(oMgr.GetIntById(vIds[0]));
    }
    else if (const Converted* pConverted = std::get_if<Converted>(&oBound.pField))
    {
        *pConverted->pField = pConverted->pFromSetting(oMgr.GetFloatById(vIds[0]));
    }
    else if (Corvane::Math::Vector2* const* ppVector2 = std::get_if<Corvane::Math::Vector2*>(&oBound.pField))
    {
        (*ppVector2)->x = oMgr.GetFloatById(vIds[0]);
        (*ppVector2)->y = oMgr.GetFloatById(vIds[1]);
    }
    else if (Corvane::Math::Vector3* const* ppVector3 = std::get_if<Corvane::Math::Vector3*>(&oBound.pField))
    {
        (*ppVector3)->x = oMgr.GetFloatById(vIds[0]);
        (*ppVector3)->y = oMgr.GetFloatById(vIds[1]);
        (*ppVector3)->z = oMgr.GetFloatById(vIds[2]);
    }
    else
    {
        Corvane::vector<float>& vList = *std::get<Corvane::vector<float>*>(oBound.pField);
        // The list's own length sets how many settings are read; reading never grows or shrinks
        // it.
        for (std::size_t i = 0; i < vList.size(); ++i)
        {
            vList[i] =
                oMgr.GetFloatById(RcSettingMgr::GetSettingId(GetFullName(oBound.sKey, static_cast<int>(i))));
        }
    }
}
