#pragma once
// Window, font and layout helpers shared by the screens.
#include "ui/AppFiles.h"

#include <QFont>
#include <QString>

class QWidget;

// Clips a borderless window to a rectangle with rounded corners; r is the
// width and height of the corner ellipses in pixels.
void RoundFormCorners(QWidget* form, int r);

// Registers a TrueType font file for this process under a face name the
// screens use ("BankGothic Lt BT"). True when it was registered now; false
// for a name that is not .ttf/.fon, a missing or unreadable file, or a face
// already registered. Nothing is written outside the process.
bool AddFont(const QString& faceName, const QString& path);

// A font for a face name: a registered face resolves to the family and weight
// of its file; any other name is used as a family. pointSize becomes a pixel
// size (pt x 96 / 72, rounded) so fixed boxes hold their text on any screen.
QFont MakeFont(const QString& faceName, double pointSize, bool bold = false, bool italic = false);
// The family a face name resolves to ("" when it is not registered).
QString FontFamilyFor(const QString& faceName);

// Centring by the classic rule: with inner set, on the middle of the
// container's own area (a control inside it); without, on the container's
// middle in the common parent (a control beside it). The middle is rounded
// half to even.
void CentreOn(QWidget* control, QWidget* container, bool inner);
// Places a top-level window in the middle of the screen it is on.
void CentreOnScreen(QWidget* window);
void CentreHorizontal(QWidget* control, QWidget* container, bool inner);
void CentreVertical(QWidget* control, QWidget* container, bool inner);
// The same rule on plain numbers: the new left (or top) of a control of
// extent `size` centred on a container at `pos` of extent `extent`.
int CentredPosition(int pos, int extent, int size, bool inner);
