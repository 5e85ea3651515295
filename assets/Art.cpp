// The list of every picture of the data file (ids 101-467, ascending) with
// what each is for; the drawing lives in the Art*.cpp files beside this one.
#include "Art.h"

#include "ArtPictures.h"

using namespace art;

// Draws the whole set in one pass, one call to a drawing function per id, and collects each image
// with its id and title. Nothing sorts or checks the list afterwards, so the order of the add
// calls alone keeps the ids ascending and unique.
std::vector<Picture> DrawAllPictures()
{
    std::vector<Picture> v;
    auto add = [&](int id, QImage img, const QString& t) { v.push_back({id, std::move(img), t}); };
    add(101, menuBackground(), "main menu");
    add(102, campaignBackground(), "campaign ladder");
    add(103, lobbyBackground(), "lobby");
    add(104, cardsPanel(false), "card screen Q1");
    add(105, tablePanel(false), "game table Q1");
    add(106, cardsPanel(true), "card screen Q2");
    add(107, tablePanel(true), "game table Q2");
    // The style moves the id by 20: s = 1 and k = 3 give 223, the plus card in style Q2.
    for (int s = 0; s < 2; ++s)
        for (int k = 1; k <= 7; ++k)
            add(200 + 20 * s + k, cardFace(s == 1, k), "card face");
    // Portraits 6, 8 and 9 are left out, so ids 306, 308 and 309 do not exist; the next loop
    // resumes at 310.
    for (int i : {1, 2, 3, 4, 5, 7})
        add(300 + i, portraitPicture(i), "portrait");
    for (int i = 10; i <= 65; ++i)
        add(300 + i, portraitPicture(i), "portrait");
    add(400, titlePicture(), "title");
    add(401, fadeText(0), "title text");
    add(402, fadeText(1), "title text");
    add(403, fadeLine(0), "title line");
    add(404, fadeLine(1), "title line");
    // The three flags count 1, 2 and 4 above 450: false, true, true is 450 + 2 + 4 = 456.
    add(450, turnLight(false, false, false), "turn light");
    add(451, turnLight(true, false, false), "turn light");
    add(452, turnLight(false, true, false), "right turn light");
    add(453, turnLight(true, true, false), "right turn light");
    add(454, turnLight(false, false, true), "turn light lit");
    add(455, turnLight(true, false, true), "turn light lit");
    add(456, turnLight(false, true, true), "right turn light lit");
    add(457, turnLight(true, true, true), "right turn light lit");
    add(458, footer(false), "sign footer");
    add(459, toggle(false, false, false), "sign flip");
    add(460, toggle(true, false, false), "sign flip");
    add(461, toggle(true, false, true), "sign flip on");
    add(462, footer(true), "value footer");
    add(463, toggleValue(false, false), "value flip");
    add(464, toggleValue(true, false), "value flip");
    add(465, toggleValue(true, true), "value flip on");
    add(466, setMark(false), "set mark");
    add(467, setMark(true), "set mark");
    return v;
}
