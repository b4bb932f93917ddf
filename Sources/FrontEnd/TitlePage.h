#pragma once
// The page at the top of the menus, owned by the front-end controller: its title, a label pair that its
// Flash file binds once the menu screens are built. It has no subtitle, prompt or step indicators.

#include "Sources/FrontEnd/ShadowedLabel.h"

class TitlePage
{
public:
    ShadowedLabel& GetTitle() { return m_xTitle; }

private:
    ShadowedLabel m_xTitle;
};
