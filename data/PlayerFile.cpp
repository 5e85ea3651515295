#include "data/clsPlayer.h"

bool clsPlayer::LoadPlayerFile(const QString&) { return true; }
bool clsPlayer::WritePlayerFile() { return true; }
void clsPlayer::sanitizeAfterLoad() {}
