#pragma once
// The game's look on message and input boxes: the palette and faces of the
// current player's interface style ("Q1" while no player is loaded).
#include <QString>

class QDialog;
class ctlTitlebar;

namespace ui {

// The style sheet of a box in the style "Q1" or "Q2" (anything else: "Q1").
QString DialogStyleSheet(const QString& style);

// Dresses a box in the current player's style: the palette, and one frame
// of the game's own with the title in a strip along the top.
void DressDialog(QDialog* box);

// The title strip of a dressed box, none before it is dressed.
ctlTitlebar* DialogTitleStrip(QDialog* box);
// The least width of a box whose strip shows its whole title.
int DialogWidthForTitle(const ctlTitlebar* strip);

// Where the strip lies in its box.
constexpr int kStripMargin = 10;
constexpr int kStripHeight = 24;

// Makes every real box of platform::Dialogs wear the look.
void InstallDialogLook();

} // namespace ui
