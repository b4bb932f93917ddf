#pragma once
// What a pending championship reward pays, and from which table its amount comes.

enum ChampionshipRewardType
{
    E_REWARD_RACE_CREDITS = 0,             // RaceCreditGain of the first result's position
    E_REWARD_RACE_IMPROVEMENT = 1,         // the RaceCreditGain difference of a better position
    E_REWARD_BEST_TIME = 2,                // BestTimeCreditGain, summed while merged
    E_REWARD_CHAMPIONSHIP_CREDITS = 3,     // ChampionshipCreditGain of the first final rank
    E_REWARD_CHAMPIONSHIP_IMPROVEMENT = 4, // the ChampionshipCreditGain difference of a better rank
    E_REWARD_PLATINUM = 5,                 // FirstPlaceCreditReward, every race won
    E_REWARD_NEXT_CHAMPIONSHIP = 6,        // the next championship unlocked; pays nothing
    E_REWARD_EMPTY = 7                     // an empty slot of the queue
};
