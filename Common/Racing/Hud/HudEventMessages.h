#pragma once
// The two message boxes of a HUD player panel while its player races. The rewards box ("Rewards") tells of
// a new lap, the final lap, a truck the player destroyed, a new best time and the truck's last body part
// gone; the announcements box ("Events") gives the gaps to the leader and to the truck behind at the
// checkpoints, the players who left an online race and the trucks out of the race. Each box shows its
// queue's messages in order, 2 s each, back to back. Both run in every racing frame, before the other
// displays, which update the checkpoint and lap the panel saw last. The queues, timers and flags are the
// panel's. Main thread.

class HudPlayerPanel;

namespace HudEventMessages
{

// Queues what happened to the player since the last frame, then shows the box's next message when the
// shown one's time is over. Always 0.
int UpdateRewards(HudPlayerPanel& oPanel);
int UpdateAnnouncements(HudPlayerPanel& oPanel);

} // namespace HudEventMessages
