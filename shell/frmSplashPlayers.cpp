// The start screen's player files: the list and PIN of an existing player,
// and the steps that create a new one (name, file name, PIN).
#include "shell/frmSplash.h"

#include "data/Helpers.h"
#include "data/clsPlayer.h"
#include "platform/Dialogs.h"
#include "platform/Screens.h"
#include "shell/NameRules.h"
#include "shell/SplashLook.h"
#include "shell/Startup.h"
#include "ui/Effects.h"
#include "ui/Helpers.h"
#include "ui/PictureBox.h"
#include "ui/Sound.h"
#include "ui/ctlButton.h"
#include "ui/frmGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

using namespace splashlook;

namespace {

constexpr int kMaxName = shell::MaxNameLength;

ctlButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QString& sound)
{
    return NewButton(parent, name, caption, MakeFont(appfiles::FaceMedium, 11), QStringLiteral("Q1"), sound);
}

QLineEdit* MakeEdit(QWidget* parent, const char* name, int maxLength, const QString& tip, bool password)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(maxLength);
    e->setToolTip(tip);
    if (password)
        SetPinMask(e);
    return e;
}

} // namespace

void frmSplash::buildPlayerControls()
{
    // Player selection: the list on the left, PIN and buttons on the right.
    const int top = kTitleHeight + 22;
    lblPlayerHeader = MakeLabel(frameBorder, "lblPlayerHeader", QStringLiteral("Detected player files:"), 0xFBA900, 13, true);
    lblPlayerHeader->setGeometry(28, top, 220, 20);
    lstPlayers = new QListWidget(frameBorder);
    lstPlayers->setObjectName(QStringLiteral("lstPlayers"));
    lstPlayers->setGeometry(28, top + 24, 220, 160);
    lstPlayers->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstPlayers->setTextElideMode(Qt::ElideRight);
    connect(lstPlayers, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            lstPlayers_Click();
    });
    // A click on the row already chosen is a click too: it empties the PIN.
    connect(lstPlayers, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
        if (it && lstPlayers->row(it) == lstPlayers->currentRow())
            lstPlayers_Click();
    });

    lblPINtitle = MakeLabel(frameBorder, "lblPINtitle", QStringLiteral("Player file PIN: (blank = none)"), 0xFFFFFF, 12);
    lblPINtitle->setGeometry(272, top + 24, 190, 18);
    txtPIN = MakeEdit(frameBorder, "txtPIN", 4, QStringLiteral("If the selected player file has a PIN enter it here"), true);
    txtPIN->setGeometry(272, top + 46, 80, 26);
    connect(txtPIN, &QLineEdit::textChanged, this, &frmSplash::txtPIN_Change);
    cmdContinue = MakeButton(frameBorder, "cmdContinue", QStringLiteral("continue"), QString());
    cmdContinue->setGeometry(272, top + 94, 176, 30);
    connect(cmdContinue, &ctlButton::Click, this, &frmSplash::cmdContinue_Click);
    cmdCreate = MakeButton(frameBorder, "cmdCreate", QStringLiteral("create"), QStringLiteral("click"));
    cmdCreate->setGeometry(272, top + 154, 176, 30);
    connect(cmdCreate, &ctlButton::Click, this, &frmSplash::cmdCreate_Click);

    // Creation: heading, the box of the step, its problems below.
    lblHeader = MakeLabel(frameBorder, "lblHeader", QString(), 0xFBA900, 13, true);
    lblHeader->setGeometry(28, top, 420, 20);
    lblHeader->hide();
    txtPlayer = MakeEdit(frameBorder, "txtPlayer", kMaxName, QStringLiteral("Enter your player name"), false);
    // Wide enough for the longest name in the widest letters.
    txtPlayer->setGeometry(28, top + 28, 304, 28);
    txtPlayer->hide();
    connect(txtPlayer, &QLineEdit::textChanged, this, &frmSplash::txtPlayer_Change);
    cmdNewName = MakeButton(frameBorder, "cmdNewName", QStringLiteral("next"), QStringLiteral("click"));
    cmdNewName->setGeometry(344, top + 27, 108, 30);
    cmdNewName->hide();
    connect(cmdNewName, &ctlButton::Click, this, &frmSplash::cmdNewName_Click);
    txtName = MakeEdit(frameBorder, "txtName", kMaxName, QStringLiteral("Please type in a valid filename"), false);
    txtName->setGeometry(28, top + 28, 304, 28);
    txtName->hide();
    txtName->installEventFilter(this);
    connect(txtName, &QLineEdit::textChanged, this, &frmSplash::txtName_Change);
    lblNewPIN = MakeLabel(frameBorder, "lblNewPIN", QStringLiteral("PIN: (optional)"), 0xFFFFFF, 12);
    lblNewPIN->setGeometry(28, top + 104, 120, 18);
    lblNewPIN->hide();
    txtNewPIN = MakeEdit(frameBorder, "txtNewPIN", 4,
                         QStringLiteral("PIN number can be 1 to 4 digits long. Blank = None."), true);
    txtNewPIN->setGeometry(28, top + 126, 80, 26);
    txtNewPIN->hide();
    connect(txtNewPIN, &QLineEdit::textChanged, this, &frmSplash::txtNewPIN_Change);
    lblPINReveal = MakeLabel(frameBorder, "lblPINReveal", QStringLiteral("reveal"), 0xFBA900, 12);
    lblPINReveal->setGeometry(118, top + 130, 60, 18);
    lblPINReveal->setCursor(Qt::PointingHandCursor);
    lblPINReveal->installEventFilter(this);
    lblPINReveal->hide();
    cmdNewFile = MakeButton(frameBorder, "cmdNewFile", QStringLiteral("confirm"), QStringLiteral("beep"));
    cmdNewFile->setGeometry(344, top + 27, 108, 30);
    cmdNewFile->hide();
    connect(cmdNewFile, &ctlButton::Click, this, &frmSplash::cmdNewFile_Click);
    lblCreateInfo = MakeLabel(frameBorder, "lblCreateInfo", QString(), 0x6060FF, 12);
    // The problems of the typed text, right under its box.
    lblCreateInfo->setGeometry(30, top + 60, 420, 36);
    lblCreateInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblCreateInfo->setAttribute(Qt::WA_TransparentForMouseEvents);
    lblCreateInfo->hide();

    // The default button: Enter anywhere on the screen runs the step on show.
    cmdNew2 = new QPushButton(QStringLiteral("OK"), frameBorder);
    cmdNew2->setObjectName(QStringLiteral("cmdNew2"));
    cmdNew2->setGeometry(300, kHeight - 40, 60, 24);
    cmdNew2->move(kWidth, cmdNew2->y());
    cmdNew2->setFocusPolicy(Qt::NoFocus);
    connect(cmdNew2, &QPushButton::clicked, this, &frmSplash::cmdNew2_Click);
    for (auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* sc = new QShortcut(QKeySequence(key), this);
        sc->setContext(Qt::WindowShortcut);
        connect(sc, &QShortcut::activated, this, [this] {
            if (cmdNew2->isEnabled())
                cmdNew2->click();
        });
    }
}

// ---------------------------------------------------------------- player selection

void frmSplash::RefreshPlayerList()
{
    lstPlayers->blockSignals(true);
    lstPlayers->clear();
    lstPlayers->blockSignals(false);
    QDir dir(shell::PlayersFolder());
    dir.setNameFilters({QStringLiteral("*.vnt")});
    dir.setFilter(QDir::Files | QDir::CaseSensitive);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    lstFiles = dir.entryList();
    if (lstFiles.isEmpty()) {
        lstPlayers->setEnabled(false);
        cmdContinue->setEnabled(false);
        return;
    }
    for (const QString& f : lstFiles) {
        lstPlayers->addItem(f.left(f.size() - 4));
        // A name too long for the row shows whole in its tip.
        lstPlayers->item(lstPlayers->count() - 1)->setToolTip(f.left(f.size() - 4));
    }
    lstPlayers->setEnabled(true);
    lstPlayers->setCurrentRow(0);
}

void frmSplash::lstPlayers_Click()
{
    txtPIN->clear();
    cmdContinue->setEnabled(true);
    cmdNew2->setEnabled(true);
}

void frmSplash::pinChange(QLineEdit* box, QString& last)
{
    if (m_fixingText)
        return;
    const QString t = box->text();
    if (IsValidPIN(t)) {
        last = t;
        return;
    }
    const int p = box->cursorPosition();
    m_fixingText = true;
    box->setText(last);
    m_fixingText = false;
    box->setCursorPosition(qMax(0, p - 1));
}

void frmSplash::txtPIN_Change() { pinChange(txtPIN, m_lastPIN); }
void frmSplash::txtNewPIN_Change() { pinChange(txtNewPIN, m_lastNewPIN); }

void frmSplash::cmdContinue_Click()
{
    if (QListWidgetItem* it = lstPlayers->currentItem(); !it) {
        cmdContinue->setEnabled(lstPlayers->count() > 0);
        return;
    }
    frmGlobals::instance()->tmrFade->stop();
    const auto i = std::size_t(m_fadeIndex);
    AlphaBlendPicture(imgFadeText[i], imgFadeText_Target, 255);
    AlphaBlendPicture(imgFadeLine[i], imgFadeLine_Target, 255);

    cmdNew2->setEnabled(false);
    frameBorder->setEnabled(false);
    cmdContinue->setCaption(QStringLiteral("loading..."));
    cmdContinue->setEnabled(false);

    // A scratch record: the current player changes only when the load works.
    auto rec = std::make_shared<clsPlayer>();
    rec->PIN = txtPIN->text();
    const QString entry = lstPlayers->currentItem()->text();
    const QString path = QDir(shell::PlayersFolder()).filePath(entry + QStringLiteral(".vnt"));
    const bool failed = rec->LoadPlayerFile(path);
    if (platform::Screens::isUnloaded(this))
        return;
    if (failed) {
        platform::MsgBox(QStringLiteral("Player file corrupted, or incorrect PIN"), platform::Buttons::OK,
                         platform::Icon::Critical, kErrorTitle);
        if (platform::Screens::isUnloaded(this))
            return;
        resumePulse(); // the title animation goes on
        frameBorder->setEnabled(true);
        cmdContinue->setCaption(QStringLiteral("continue"));
        cmdContinue->setEnabled(true);
        cmdNew2->setEnabled(true);
        // The wrong PIN stays, selected: the next digits replace it.
        txtPIN->setFocus();
        txtPIN->selectAll();
        return;
    }
    Player = rec;
    PlaySound(QStringLiteral("click"));
    setEnabled(false);
    frmGlobals::instance()->tmrFade->stop();
    tmrPulse->stop();
    m_parkedInitial = m_parkedPulse = m_pulseAfterFade = false;
    tmrLoadWatch->start();
}

// ---------------------------------------------------------------- creation

void frmSplash::cmdCreate_Click()
{
    for (QWidget* w : std::initializer_list<QWidget*>{cmdContinue, cmdCreate, lstPlayers, lblPlayerHeader, lblPINtitle})
        w->hide();
    txtPIN->clear();
    txtPIN->hide();
    lblHeader->setText(QStringLiteral("Enter a player name:"));
    lblCreateInfo->show();
    txtPlayer->show();
    cmdNewName->show();
    txtPlayer_Change();
    txtPlayer->setFocus();
}

void frmSplash::txtPlayer_Change()
{
    if (m_fixingText)
        return;
    const QString t = txtPlayer->text();
    const QString lt = shell::LeftTrimmed(t);
    if (lt != t) {
        const int p = txtPlayer->cursorPosition() - int(t.size() - lt.size());
        m_fixingText = true;
        txtPlayer->setText(lt);
        m_fixingText = false;
        txtPlayer->setCursorPosition(qMax(0, p));
    }
    // The name goes into the player file: only what it can store may pass.
    const bool any = !lt.isEmpty() && shell::IsValidPlayerName(lt);
    cmdNewName->setEnabled(any);
    cmdNew2->setEnabled(any);
    lblHeader->setVisible(true);
    lblCreateInfo->setText(shell::PlayerNameInfo(lt, kMaxName));
}

void frmSplash::cmdNewName_Click()
{
    const QString name = shell::BlankTrimmed(txtPlayer->text());
    if (name.isEmpty() || !shell::IsValidPlayerName(name))
        return;
    m_fixingText = true;
    txtPlayer->setText(name);
    m_fixingText = false;
    lblHeader->setText(QStringLiteral("Enter a filename for your player:"));
    txtPlayer->hide();
    cmdNewName->hide();
    txtName->show();
    m_fixingText = true;
    txtName->setText(name.toLower());
    m_fixingText = false;
    txtNewPIN->show();
    lblNewPIN->show();
    lblPINReveal->show();
    cmdNewFile->show();
    txtName_Change();
    txtName->setCursorPosition(int(txtName->text().size()));
    txtName->setFocus();
}

void frmSplash::txtName_Change()
{
    if (m_fixingText)
        return;
    QString info;
    const QString t = txtName->text();
    const QString lt = shell::LeftTrimmed(t);
    if (lt != t) {
        const int p = txtName->cursorPosition() - int(t.size() - lt.size());
        m_fixingText = true;
        txtName->setText(lt);
        m_fixingText = false;
        txtName->setCursorPosition(qMax(0, p));
    }
    // The file is made under the trimmed name, so that is the one to check.
    const QString base = shell::BlankTrimmed(lt);
    bool ok = false;
    if (!base.isEmpty() && shell::IsValidFileName(lt)) {
        if (!QFileInfo::exists(QDir(shell::PlayersFolder()).filePath(base + QStringLiteral(".vnt"))))
            ok = true;
        else
            info += QStringLiteral("- file of already exists\n");
    } else if (!lt.isEmpty() && !shell::IsValidFileName(lt)) {
        info += shell::InvalidCharLine();
    }
    cmdNewFile->setEnabled(ok);
    cmdNew2->setEnabled(ok);
    if (lt.size() >= kMaxName)
        info += shell::MaxLengthLine(kMaxName);
    lblCreateInfo->setText(info);
}

void frmSplash::txtName_LostFocus()
{
    const QString t = shell::BlankTrimmed(txtName->text());
    if (t != txtName->text())
        txtName->setText(t);
}

void frmSplash::lblPINReveal_Click() { ShowPIN(txtNewPIN); }

void frmSplash::cmdNewFile_Click()
{
    cmdNewFile->hide();
    cmdNewFile->setEnabled(true);

    const QString base = shell::BlankTrimmed(txtName->text());
    const QString path = QDir(shell::PlayersFolder()).filePath(base + QStringLiteral(".vnt"));
    auto stayOnStep = [this] {
        cmdNewFile->show();
        txtName_Change();
        txtName->setFocus();
    };
    if (base.isEmpty() || !shell::IsValidFileName(base)) {
        stayOnStep();
        return;
    }
    // Made only when no file of that name exists: an existing player is
    // never overwritten by a new one.
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            if (!QFileInfo::exists(path))
                platform::MsgBox(QStringLiteral("Error saving player file! Keep playing and if this error occurs again "
                                                "try deleting  the player file before the next save is triggered."),
                                 platform::Buttons::OK, platform::Icon::Critical, kErrorTitle);
            stayOnStep();
            return;
        }
    }
    auto rec = std::make_shared<clsPlayer>();
    rec->Name = shell::LeftTrimmed(txtPlayer->text());
    rec->PIN = txtNewPIN->text();
    rec->FileName = path;
    const bool failed = rec->WritePlayerFile();
    if (platform::Screens::isUnloaded(this))
        return;
    if (failed) {
        // Only the empty file made above goes; the player stays on this step.
        if (QFileInfo(path).size() == 0)
            QFile::remove(path);
        stayOnStep();
        return;
    }
    Player = rec;
    const QString pin = rec->PIN;

    m_fixingText = true;
    txtPlayer->clear();
    txtName->clear();
    m_fixingText = false;
    txtNewPIN->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{cmdNewFile, txtName, lblHeader, lblCreateInfo, lblNewPIN, txtNewPIN,
                                                      lblPINReveal})
        w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{lblPlayerHeader, lstPlayers, lblPINtitle, txtPIN, cmdContinue})
        w->show();
    cmdCreate->show();
    cmdCreate->setEnabled(true);

    RefreshPlayerList();
    for (int i = 0; i < lstPlayers->count(); ++i) {
        if (lstPlayers->item(i)->text() == base) {
            lstPlayers->setCurrentRow(i);
            break;
        }
    }
    txtPIN->setText(pin);
}

void frmSplash::cmdNew2_Click()
{
    if (txtPlayer->isVisibleTo(frameBorder)) {
        if (cmdNewName->Enabled())
            cmdNewName_Click();
    } else if (txtName->isVisibleTo(frameBorder)) {
        if (cmdNewFile->isVisibleTo(frameBorder) && cmdNewFile->Enabled())
            cmdNewFile_Click();
    } else if (cmdContinue->Enabled() && cmdContinue->isVisibleTo(frameBorder)) {
        HoverButton = cmdContinue;
        cmdContinue_Click();
    } else {
        cmdCreate_Click();
    }
}
