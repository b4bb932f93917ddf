#pragma once
// The four player stamps ("P1", "P2") that mark, with two local players, which player holds the menus: a
// message-box stamp and a menu stamp per player, from "DATA:/GUI/FLASH/INGAME/RESULTS_STAMP.FLS". The
// engine object owns the stamps (its m_aStamps); these are the steps that make them with the managers,
// show and hide them every frame, and unlink them at shut-down.

#include "Corvane/Core/StrongPtr.h"
#include "Corvane/Graphics/FlashRenderer.h"

class GwPlayerStamps
{
public:
    static constexpr int s_iStampCount = 4;
    // Slots of the array: the message-box stamps of players 1 and 2, then their menu stamps.
    static constexpr int s_iMessageBoxStamp = 0;
    static constexpr int s_iMenuStamp = 2;

    using Stamps = Corvane::Core::StrongPtr<Corvane::Graphics::FlashRenderer>[s_iStampCount];

    // Makes the four stamps, each naming its player, the menu stamps over every view, all hidden: 0. Without
    // the stamp movie no stamp is made and the result is 0 too; a renderer that cannot be built ends the
    // making with its code (the stamps made before stay).
    static int Create(Stamps& aStamps);
    // One frame: with a message box up, both message-box stamps go to the box screen on top of the others
    // (box 6, else box 4, else box 0) and the stamp of the player holding the menus shows; with a menu open
    // and no box, that player's menu stamp shows; the others hide when their box or menu is gone. Stamps
    // never made are skipped.
    static void Update(Stamps& aStamps);
    // Takes every stamp out of the HUD and lets go of it.
    static void Unlink(Stamps& aStamps);

private:
    static int CreatePair(Stamps& aStamps, int iPlayer,
                          const Corvane::Core::StrongPtr<Corvane::Graphics::FlashResource>& pMovie);
};
