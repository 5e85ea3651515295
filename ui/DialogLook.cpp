/*
 * Turns one of two fixed palettes and the registered fonts into a Qt style sheet for dialog boxes.
 * InstallDialogLook hands DressDialog to platform::Dialogs as a callback. DressDialog reads the
 * player's style whenever it runs, so a box already dressed keeps its look when the style changes
 * later.
 */
#include "ui/DialogLook.h"

#include "data/clsPlayer.h"
#include "platform/Dialogs.h"
#include "ui/AppFiles.h"
#include "ui/Helpers.h"

#include <QDialog>

namespace ui {
namespace {

// The palettes below are filled by position, so a field moved here must move in both of them.
struct Palette {
    const char* top;     // panel gradient
    const char* bottom;
    const char* edge;    // outlines
    const char* text;    // message and captions
    const char* hover;
    const char* press;
    const char* field;   // the input line
};

// Q1: azure on deep blue-black, yellow hover, red press. Q2: pale grey-green
// on dark bronze with olive-brown outlines, white hover.
constexpr Palette kQ1{"#101b36", "#04070f", "#00a9fb", "#00a9fb", "#ffff00", "#ff0000", "#02050c"};
constexpr Palette kQ2{"#2b1e0c", "#0e0904", "#8a6a14", "#b4b4a0", "#ffffff", "#b4b4a0", "#080503"};

QString Family(const QString& face)
{
    // The family is known once AddFont has registered the face; before that the box falls back to
    // sans-serif. Quotes keep a family name with spaces together.
    const QString f = FontFamilyFor(face);
    return f.isEmpty() ? QStringLiteral("sans-serif") : QStringLiteral("\"%1\"").arg(f);
}

} // namespace

QString DialogStyleSheet(const QString& style)
{
    const Palette& p = style == u"Q2" ? kQ2 : kQ1;
    const QString light = Family(appfiles::FaceLight);
    const QString medium = Family(appfiles::FaceMedium);
    // %1 to %7 are the palette fields in order, %8 the light and %9 the medium family. The pressed
    // rule must follow the hover rule: a pressed button is usually hovered too, and of equal rules
    // the later one wins.
    return QStringLiteral(
               "QDialog { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2);"
               " border: 1px solid %3; }"
               "QLabel { color: %4; background: transparent; font-family: %8; font-size: 15px; }"
               "QPushButton { color: %4; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2);"
               " border: 1px solid %3; border-radius: 4px; padding: 5px 18px; min-width: 70px;"
               " font-family: %9; font-size: 14px; }"
               "QPushButton:hover, QPushButton:focus { color: %5; border-color: %5; }"
               "QPushButton:pressed { color: %6; border-color: %6; }"
               "QLineEdit { color: %4; background: %7; border: 1px solid %3; border-radius: 3px; padding: 3px 5px;"
               " selection-background-color: %3; selection-color: %7; font-family: %9; font-size: 14px; }")
        .arg(QLatin1String(p.top), QLatin1String(p.bottom), QLatin1String(p.edge), QLatin1String(p.text),
             QLatin1String(p.hover), QLatin1String(p.press), QLatin1String(p.field), light, medium);
}

void DressDialog(QDialog* box)
{
    if (!box)
        return;
    box->setStyleSheet(DialogStyleSheet(Player ? Player->Interface_Opt : QStringLiteral("Q1")));
}

void InstallDialogLook() { platform::Dialogs::setLook(&DressDialog); }

} // namespace ui
