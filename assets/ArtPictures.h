// The picture makers behind DrawAllPictures, one group per file; each file's
// first line names the picture ids it draws.
#pragma once
#include <QImage>

namespace art {

// ArtBackgrounds.cpp: 101-107.
QImage menuBackground();
QImage campaignBackground();
QImage lobbyBackground();
QImage cardsPanel(bool q2);
QImage tablePanel(bool q2);

// ArtCards.cpp: 201-207, 221-227. Kinds: 1 back, 2 main deck, 3 plus,
// 4 minus, 5 flip showing plus, 6 flip showing minus, 7 special.
QImage cardFace(bool q2, int kind);

// ArtPortraits.cpp: the portrait of id 300 + index.
QImage portraitPicture(int index);

// ArtTitle.cpp: 400-404.
QImage titlePicture();
QImage fadeText(int which);
QImage fadeLine(int which);

// ArtTable.cpp: 450-467.
QImage turnLight(bool q2, bool right, bool lit);
QImage toggle(bool q2, bool value, bool hot);
QImage toggleValue(bool q2, bool hot);
QImage footer(bool value);
QImage setMark(bool q2);

} // namespace art
