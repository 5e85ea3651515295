#pragma once
// Shared set-up of the card screen's form tests: the program's media, the
// screens registered as the program does, a player file in a private folder,
// and helpers that drive the real widgets.
#include "../match/TableFixture.h"

#include "cards/ctlWager.h"
#include "cards/frmCards.h"
#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "platform/Dialogs.h"
#include "platform/Pause.h"
#include "platform/Screens.h"
#include "ui/SkinLabel.h"
#include "ui/ctlButton.h"
#include "ui/ctlCard.h"
#include "ui/ctlTitlebar.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace cardskit {

// A screen that stands in for one that is not part of these tests.
class Placeholder : public QWidget {
public:
    using QWidget::QWidget;
};

inline void RegisterScreens()
{
    frmCards::registerScreen();
    frmGame::registerScreen();
    for (const char* name : {"frmCampaign", "frmMenu", "frmNetwork"})
        if (!platform::Screens::isRegistered(QString::fromLatin1(name)))
            platform::Screens::registerFactory(QString::fromLatin1(name), [] { return new Placeholder; });
}

// Once per test process: the program's media, no pauses, the screens.
inline void PrepareScreens()
{
    tablefix::InitMedia();
    platform::SetPauseScale(0);
    RegisterScreens();
}

// A player of the style whose file lives in dir.
inline void NewPlayer(const QTemporaryDir& dir, const QString& style)
{
    Player = std::make_shared<clsPlayer>();
    Player->Name = QStringLiteral("Tester");
    Player->FileName = dir.filePath(QStringLiteral("tester.vnt"));
    Player->Interface_Opt = style;
}

// A game record of a campaign type on the player's campaign holders.
inline void CampaignRecord(const QString& mode)
{
    Game = std::make_shared<clsGame>();
    Game->Mode = mode;
    Game->CreditsRef = Player->Credits;
    Game->DeckRef = Player->Deck;
    Game->CardsRef = Player->Cards;
}

// The player file as it is on disk now.
inline std::unique_ptr<clsPlayer> ReadBack()
{
    auto p = std::make_unique<clsPlayer>();
    if (p->LoadPlayerFile(Player->FileName))
        return nullptr;
    return p;
}

// Opens the card screen as the other screens do and waits for its activation.
inline frmCards* Open()
{
    auto* w = qobject_cast<frmCards*>(platform::Screens::open(QStringLiteral("frmCards")));
    if (!w)
        return nullptr;
    QPointer<frmCards> guard(w);
    if (!platform::WaitUntil([&] { return !guard || !guard->ctlTitlebar[guard->zI]->Caption().isEmpty(); }, 5000))
        return nullptr;
    return guard;
}

inline QString Showing()
{
    for (const char* name : {"frmCards", "frmGame", "frmCampaign", "frmMenu", "frmNetwork"}) {
        QWidget* w = platform::Screens::find(QString::fromLatin1(name));
        if (w && w->isVisible())
            return QString::fromLatin1(name);
    }
    return QString();
}

inline void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

// Types an amount into the wager box as a player would and presses Enter.
inline void TypeWager(frmCards* f, const QString& amount, bool enter = true)
{
    QLineEdit* box = f->ctlWager[f->zI]->txtWager;
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, amount);
    if (enter)
        QTest::keyClick(box, Qt::Key_Return);
}

inline ctlCard* GridCard(frmCards* f, const QString& code)
{
    for (auto& row : f->CardGrid)
        for (ctlCard* c : row)
            if (c && c->Card() == code)
                return c;
    return nullptr;
}

inline bool SaveShot(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("OSTRAVEL_SHOT_DIR");
    if (dir.isEmpty())
        return false;
    QDir().mkpath(dir);
    return w->grab().save(dir + u'/' + name);
}

} // namespace cardskit
