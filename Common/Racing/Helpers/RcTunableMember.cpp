/*
 * Fills the two places of a group name in turn, the parent's name here and the actor's own through
 * FormatKey.
 */
#include "Common/Racing/Helpers/RcTunableMember.h"

#include "Corvane/GameServices/Actor.h"

std::string FormatParentGroup(std::string_view sFormat, const Corvane::GameServices::Actor& oActor)
{
    const std::size_t uFirst = sFormat.find("%s");
    if (uFirst == std::string_view::npos)
    {
        return std::string(sFormat);
    }
    const Corvane::GameServices::Actor* pParent = oActor.GetParent();
    const std::string sParent = pParent ? pParent->GetName().GetString() : std::string();
    // Only the text after the first "%s" goes to FormatKey, so a "%s" inside the parent's name is
    // left alone.
    return std::string(sFormat.substr(0, uFirst)) + sParent +
           RcSettingMirror::FormatKey(sFormat.substr(uFirst + 2), oActor.GetName().GetString());
}
