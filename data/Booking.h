#pragma once
// Settling a match through the game record (Game) and the player (Player).
// The stake was taken when the wager was committed, with a provisional loss
// (campaign) or disconnect (network) counted; these finish the job and write
// the player file. Each books only while a wager is open (Game->Wager is not
// -1) and settles it (-1), so a result is booked at most once. Counters stop
// at 32767, credits at 2,000,000,000; sums are done in 64 bits. The unlock
// messages show only when the write succeeded.

// The player won: the win counted, twice the stake back, a campaign's
// provisional loss taken back and its opponent's win counter raised (with
// the unlock messages), a network match's disconnect taken back and a tenth
// of the stake added as bonus.
void SaveWin();
// The player lost: a network match's disconnect taken back and the loss
// counted; the stake stays lost.
void SaveLoss();
// The connection broke: in a network match half the stake comes back and the
// disconnect stays counted; nothing in Network_Arcade; elsewhere an error.
void SaveDisconnect();
