#pragma once
// The game's look on message and input boxes: the palette and faces of the
// current player's interface style ("Q1" while no player is loaded).
#include <QString>

class QDialog;

namespace ui {

// The style sheet of a box in the style "Q1" or "Q2" (anything else: "Q1").
QString DialogStyleSheet(const QString& style);

// Dresses a box in the current player's style.
void DressDialog(QDialog* box);

// Makes every real box of platform::Dialogs wear the look.
void InstallDialogLook();

} // namespace ui
