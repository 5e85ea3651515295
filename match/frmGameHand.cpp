// The player at the game table: the buttons and the quit box, playing and
// dragging hand cards onto the table with its drop zones, the toggles beside
// the hand, and the pointer over the table's pictures.
#include "match/frmGame.h"

#include "match/TableLayout.h"
#include "match/TablePanel.h"
#include "match/ctlBust.h"
#include "platform/Dialogs.h"
#include "platform/Screens.h"
#include "ui/Effects.h"
#include "ui/PictureBox.h"
#include "ui/Shape.h"
#include "ui/ctlButton.h"
#include "ui/ctlCard.h"
#include "ui/ctlTitlebar.h"
#include "ui/frmGlobals.h"

#include <cmath>

// ---------------------------------------------------------------------------
// The player's actions

void frmGame::cmdTurn_Click(int) { m_model.playerEndTurn(); }
void frmGame::cmdStand_Click(int) { m_model.playerStand(); }

void frmGame::ctlYourDeck_DblClick(int Index)
{
    // Double clicks, drops in the zone and the play key all come through here, so this one test
    // covers them: slots run from 1 to 4, and an empty or disabled card does nothing.
    if (Index < 1 || Index > 4 || !ctlYourDeck[Index] || !ctlYourDeck[Index]->Enabled())
        return;
    // A press on the card has set this flag. Clearing it before the play makes a later release
    // return early in ctlYourDeck_MouseUp, so it neither plays the slot again nor moves the card
    // back.
    dragging = false;
    m_model.playerPlayCard(Index);
}

void frmGame::cmdForfeit_Click()
{
    cmdForfeit->setEnabled(true);
    ctlTitlebar_QuitClick(zI);
}

void frmGame::ctlTitlebar_QuitClick(int)
{
    if (m_model.decided()) {
        // The match is booked: the quit box presses the banner's button,
        // unless its automatic close is pending.
        if (ctlBust[zI]->BustButton->Enabled()) {
            tmrAutoDialogs.stop();
            tmrAutoDialogs_Timer();
        }
        return;
    }
    if (m_model.forfeited())
        return;
    QPointer<frmGame> self(this);
    const platform::Answer a =
        platform::MsgBox(QStringLiteral("Are you sure you wish to forfeit this match?"), platform::Buttons::YesNo,
                         platform::Icon::Exclamation, QStringLiteral("Ostravel: Forfeit Match"));
    // The table can go away while the question is open. The guarded pointer has to be tested
    // first, because m_unloaded is a member and can't be read once the object is gone.
    if (!self || platform::Screens::isUnloaded(self) || m_unloaded)
        return;
    if (a != platform::Answer::Yes)
        return;
    // The match may have been decided while the question was open.
    if (m_model.decided() || m_model.forfeited())
        return;
    m_model.playerForfeit();
}

void frmGame::ctlBust_BustClick(int)
{
    // Stopped first, so that the automatic close can't press the button again after this click.
    tmrAutoDialogs.stop();
    if (isNetworkMatch()) {
        netBannerClick();
        return;
    }
    // Against the computer the button starts the next set at once, or leaves the table when the
    // match is decided. A network match returned above, since its next set waits for the peer's
    // ready signal.
    if (!m_model.decided())
        m_model.Reset();
    else
        leaveTable();
}

// ---------------------------------------------------------------------------
// Dragging a hand card onto the table

void frmGame::ctlYourDeck_MouseDown(int Index, qint16, qint16, float X, float Y)
{
    ctlCard* c = ctlYourDeck[Index];
    if (!c)
        return;
    dragging = true;
    // The card's place at the press is kept so that a drop outside the zone can put it back. X and
    // Y are relative to the card and mark the point where it was grabbed.
    dragLeft = c->x();
    dragTop = c->y();
    dragX = int(std::lround(X));
    dragY = int(std::lround(Y));
    c->raise();
    StopPulse();
}

void frmGame::ctlYourDeck_MouseMove(int Index, qint16, qint16, float X, float Y)
{
    ctlCard* c = ctlYourDeck[Index];
    if (!c)
        return;
    if (dragging) {
        // Keeps the grabbed point under the pointer. With a grab at 10 and the pointer now at 14
        // inside the card, the card moves 4 to the right, and the pointer is at 10 inside it
        // again.
        c->move(c->x() + int(std::lround(X)) - dragX, c->y() + int(std::lround(Y)) - dragY);
        return;
    }
    if (!ctlBust[1]->isVisible())
        PulseCard(c);
}

void frmGame::ctlYourDeck_MouseUp(int Index, qint16, qint16, float, float)
{
    ctlCard* c = ctlYourDeck[Index];
    if (!dragging || !c)
        return;
    dragging = false;
    // The card's centre decides the drop, not the pointer. A card at 100 with a width of 65 gives
    // 132.5, floored to 132. The zone's edges count as inside.
    const int x = int(std::floor(c->x() + c->width() / 2.0));
    const int y = int(std::floor(c->y() + c->height() / 2.0));
    const auto& z = dropZone[zI];
    if (x >= z[0] && x <= z[1] && y >= z[2] && y <= z[3])
        ctlYourDeck_DblClick(Index);
    else
        c->move(dragLeft, dragTop);
}

// ---------------------------------------------------------------------------
// Drop zones

void frmGame::InitDropZones()
{
    for (int z = 0; z < 2; ++z) {
        const tablelayout::DropZone d = tablelayout::Zone(z);
        dropZone[z] = {short(d.left), short(d.right), short(d.top), short(d.bottom)};
    }
}

// ---------------------------------------------------------------------------
// Toggles beside the hand

void frmGame::ShowFlipButtons()
{
    bool anySign = false, anyOneTwo = false;
    for (int i = 1; i <= 4 && i < int(imgFlip.size()); ++i) {
        const bool sign = m_model.showsSignToggle(i);
        const bool oneTwo = m_model.showsOneTwoToggle(i);
        // isVisibleTo ignores whether the table itself is on screen, so the comparison also holds
        // while the window is hidden. Toggles already in the right state are left alone.
        if (imgFlip[i]->isVisibleTo(cardBox) != sign)
            imgFlip[i]->setVisible(sign);
        if (imgFlip2[i]->isVisibleTo(cardBox) != oneTwo)
            imgFlip2[i]->setVisible(oneTwo);
        anySign = anySign || sign;
        anyOneTwo = anyOneTwo || oneTwo;
    }
    // A footer shows as long as at least one toggle of its kind does.
    if (imgFlipFooter && imgFlipFooter->isVisibleTo(picQ2) != anySign)
        imgFlipFooter->setVisible(anySign);
    if (imgFlip2Footer && imgFlip2Footer->isVisibleTo(picQ2) != anyOneTwo)
        imgFlip2Footer->setVisible(anyOneTwo);
    placeFooters();
}

void frmGame::imgFlip_Click(int Index)
{
    if (Index >= 1 && Index <= 4 && imgFlip[Index]->isEnabled())
        m_model.toggleSign(Index);
}

void frmGame::imgFlip2_Click(int Index)
{
    if (Index >= 1 && Index <= 4 && imgFlip2[Index]->isEnabled())
        m_model.toggleOneTwo(Index);
}

void frmGame::imgFlip_MouseMove(int Index)
{
    if (zI != 1)
        return;
    // The reset has to come before the new highlight, or it would clear that too. It leaves one
    // lit toggle of this kind at a time.
    ResetFlipHover();
    imgFlip[Index]->Tag = QStringLiteral("1");
    imgFlip[Index]->setPicture(imgFlip_On->Picture());
}

void frmGame::imgFlip2_MouseMove(int Index)
{
    if (zI != 1)
        return;
    ResetFlip2Hover();
    imgFlip2[Index]->Tag = QStringLiteral("1");
    imgFlip2[Index]->setPicture(imgFlip2_On->Picture());
}

void frmGame::ResetFlipHover()
{
    // Tag "1" marks a lit toggle, so only those get a new picture. Element 0, the template,
    // supplies the unlit one.
    for (auto& t : imgFlip)
        if (t && t->Tag.toInt() != 0) {
            t->Tag = QStringLiteral("0");
            t->setPicture(imgFlip[0]->Picture());
        }
}

void frmGame::ResetFlip2Hover()
{
    for (auto& t : imgFlip2)
        if (t && t->Tag.toInt() != 0) {
            t->Tag = QStringLiteral("0");
            t->setPicture(imgFlip2[0]->Picture());
        }
}

void frmGame::picQ1_MouseMove()
{
    // The pointer is over the bare panel, so it has left the buttons, and their hover colours are
    // taken off here.
    if (HoverButton)
        HoverButton->unColor();
    ctlTitlebar[zI]->unColorQuit();
}

void frmGame::picQ2_MouseMove()
{
    picQ1_MouseMove();
    StopPulse();
    if (frmGlobals* g = frmGlobals::find()) {
        g->tmrCardPulse->Tag = 0;
        g->tmrCardPulse->stop();
    }
    ResetFlipHover();
    ResetFlip2Hover();
}

void frmGame::imgOppPic_Click()
{
    imgOppPic[zI]->hide();
    shpOppPic[zI]->hide();
}

void frmGame::imgYourPic_DblClick()
{
    imgYourPic[zI]->hide();
    shpYourPic[zI]->hide();
}

void frmGame::imgturnlight_DblClick()
{
    // The running fade is stopped before the lights are set, so that it can't go on changing them
    // afterwards.
    stopLightFade();
    lightsLit();
}
