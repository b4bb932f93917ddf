#pragma once
// One message waiting for a HUD message box: its text and the clip label the box plays for it. A value
// kept in the panel's two queues, copied in whole.

#include <string>
#include <utility>

struct EventMessage
{
    EventMessage(std::u16string sText, std::string sClip)
        : m_sText(std::move(sText)), m_sClip(std::move(sClip))
    {
    }

    std::u16string m_sText;
    std::string m_sClip;
};
