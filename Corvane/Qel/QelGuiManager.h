#pragma once
// The engine's GUI menus (described in the game's menu file): whether the current menu is hidden while the
// game shows a screen of its own over it. Headless: the state is recorded for tests. One manager per
// process, main thread.

namespace Corvane
{

class QelGuiManager
{
public:
    static QelGuiManager& GetInstance();

    void HideMenu() { m_bMenuHidden = true; }
    void ShowMenu() { m_bMenuHidden = false; }
    bool IsMenuHidden() const { return m_bMenuHidden; }

private:
    QelGuiManager() = default;

    bool m_bMenuHidden = false;
};

} // namespace Corvane
