#pragma once
// What the skinned controls take from the rest of the program: sounds,
// pictures, fonts, the player's display options and the card-code reader.
// One narrow door, so the controls stay testable on their own.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QtGlobal>

class QWidget;

namespace ctlenv {

// 0xBBGGRR (blue in the high byte) to a colour.
QColor Colour(quint32 bbggrr);
quint32 ToBgr(const QColor& c);

void Sound(const QString& name);
QImage Picture(int id);

// A font by the program's face names ("BankGothic Lt BT", "BankGothic Md BT")
// at a point size, as pixels at 96 dpi so fixed boxes hold their text.
QFont Face(const QString& face, double points, bool bold = false);

// The options of the loaded player that the controls look at.
struct PlayerView {
    bool loaded = false;
    bool muteHighlight = false;
    bool showMinimize = true;
    bool lightPulse = true;
    QString style;
};
PlayerView Player();

// The numeric value of a card code from its third character on.
int CodeNumber(const QString& code);

// A control's identity: the product of two uniform numbers in [0, 1), from
// a source of its own so that making controls never moves the game's
// random sequence.
double NewIdentity();

// Runs once: hands the display-state release to the screens' unload step.
void EnsureReleaseHook();

} // namespace ctlenv
