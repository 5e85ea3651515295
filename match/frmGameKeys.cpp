// The keys at the game table: the player's own keys for the buttons, the hand
// and the toggles, seen before the control that has the focus.
#include "match/frmGame.h"

#include "data/clsPlayer.h"
#include "match/TableKeys.h"
#include "ui/KeyNames.h"
#include "ui/PictureBox.h"
#include "ui/ctlButton.h"
#include "ui/ctlCard.h"

#include <QKeyEvent>

bool frmGame::Form_KeyDown(int KeyCode, int Shift)
{
    if (isNetworkMatch() || !Player || !Player->KeysEn || !Player->Keys)
        return false;
    const clsCardArray& keys = *Player->Keys;
    tablekeys::TableState st;
    st.turnEnabled = [this] { return cmdTurn[zI]->Enabled(); };
    st.standEnabled = [this] { return cmdStand[zI]->Enabled(); };
    st.handPlayable = [this](int i) {
        return ctlYourDeck[i] && ctlYourDeck[i]->Enabled() && ctlYourDeck[i]->isVisibleTo(cardBox);
    };
    st.flipVisible = [this](int i) { return imgFlip[i]->isVisibleTo(cardBox); };
    st.flip2Visible = [this](int i) { return imgFlip2[i]->isVisibleTo(cardBox); };
    const tablekeys::Action a =
        tablekeys::Map(KeyCode, Shift, keyTable, [&keys](int c) { return keys.searchFor(qint16(c)); }, st);
    switch (a.kind) {
    case tablekeys::Action::EndTurn:
        cmdTurn_Click(zI);
        return true;
    case tablekeys::Action::Stand:
        cmdStand_Click(zI);
        return true;
    case tablekeys::Action::Play:
        ctlYourDeck_DblClick(a.slot);
        return true;
    case tablekeys::Action::Flip:
        imgFlip_Click(a.slot);
        return true;
    case tablekeys::Action::Flip2:
        imgFlip2_Click(a.slot);
        return true;
    case tablekeys::Action::None:
        break;
    }
    return false;
}

bool frmGame::eventFilter(QObject* watched, QEvent* event)
{
    // Key preview: the table sees every key before the control that has the
    // focus, so Tab and Space reach it too.
    if (event->type() != QEvent::KeyPress || m_unloaded)
        return QWidget::eventFilter(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this || !isVisible())
        return QWidget::eventFilter(watched, event);
    auto* ke = static_cast<QKeyEvent*>(event);
    const std::optional<int> code = VirtualKeyFromEvent(*ke);
    if (!code)
        return QWidget::eventFilter(watched, event);
    if (Form_KeyDown(*code, ShiftBits(ke->modifiers())))
        return true;
    return QWidget::eventFilter(watched, event);
}
