/*
 * Builds and runs the lobby of a network match: it takes the host or join settings, drives the
 * shared link's socket, carries the chat and opens the card screen once both sides are ready. The
 * widgets are made in the constructor, while activate() refreshes the player's figures and the
 * address list when the lobby is shown. A connection goes from cmdConnect_Click through
 * netGreeting, which is called through the NetLobby interface, to tmrShowStart_Timer, which
 * reveals the start controls. cmdStart_Click then starts a poll, and tmrNetWait_Timer ends it by
 * filling in Game. IsHost, OppReady, Player, Game and ChatMirror live outside the class, so a
 * change to how they are used here reaches beyond the lobby.
 */
#include "net/frmNetwork.h"

#include "data/Booking.h"
#include "data/Helpers.h"
#include "data/NetSeam.h"
#include "data/clsGame.h"
#include "data/clsPlayer.h"
#include "net/Link.h"
#include "net/Protocol.h"
#include "platform/Dialogs.h"
#include "platform/Screens.h"
#include "platform/Socket.h"
#include "shell/Portraits.h"
#include "shell/Startup.h"
#include "shell/frmPortraits.h"
#include "ui/AppFiles.h"
#include "ui/Helpers.h"
#include "ui/Shape.h"
#include "ui/SkinLabel.h"
#include "ui/PictureBox.h"
#include "ui/Sound.h"
#include "ui/ctlButton.h"
#include "ui/ctlTitlebar.h"
#include "ui/frmGlobals.h"
#include "ui/frmResViewer.h"

#include <QHostAddress>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QScrollBar>
#include <cmath>

namespace {

const QString kName = QStringLiteral("frmNetwork");
constexpr int kWidth = 720;
constexpr int kHeight = 520;
constexpr quint32 kOwnPortrait = 0x45590D;
constexpr quint32 kGrey = 0x808080;

// Colours are written 0xBBGGRR, with red in the lowest byte: 0xE0B070 gives red 112, green 176,
// blue 224.
QColor Bgr(quint32 bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }

// The size is in pixels, not points, so the text keeps its proportion to the fixed pixel
// rectangles of the layout.
QFont PlainFont(int px, bool bold = false)
{
    QFont f(QStringLiteral("Lato"));
    f.setPixelSize(px);
    f.setBold(bold);
    return f;
}

ctlButton* Button(QWidget* parent, const char* name, const QString& caption, const QRect& r,
                  const QString& sound = QStringLiteral("click"))
{
    ctlButton* b = NewButton(parent, name, caption, MakeFont(appfiles::FaceLight, 12), QStringLiteral("Q1"), sound);
    b->setGeometry(r);
    return b;
}

// The parent owns the label, so a caller may drop the returned pointer, as is done for the
// headings that never change.
SkinLabel* Label(QWidget* parent, const char* name, const QString& caption, const QRect& r, quint32 colour,
                 int px = 13, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new SkinLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setForeColor(colour);
    l->setLabelFont(PlainFont(px));
    l->setAlignment(align);
    l->setGeometry(r);
    l->setCaption(caption);
    return l;
}

void SetBoxBack(QLineEdit* box, quint32 bgr)
{
    QPalette pal = box->palette();
    // All three colour groups are set because the box is disabled in host mode; with the active
    // group alone, the new background would not show then.
    for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(g, QPalette::Base, Bgr(bgr));
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(40, 40, 40));
    box->setPalette(pal);
}

QPixmap Fit(const QPixmap& pic, const QSize& size)
{
    // A null picture goes back unchanged, since there is nothing to scale. Otherwise the shape is
    // kept: a 200 x 200 picture fitted to 76 x 116 becomes 76 x 76.
    if (pic.isNull())
        return pic;
    return pic.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void ScrollToEnd(QPlainTextEdit* box)
{
    if (auto* bar = box->verticalScrollBar())
        bar->setValue(bar->maximum());
}

net::Link* TheLink() { return net::Link::instance(); }

} // namespace

const QString frmNetwork::kStoppedWaiting = QStringLiteral("[Stopped waiting for a connection.]");

void frmNetwork::registerScreen()
{
    platform::Screens::registerFactory(kName, [] { return new frmNetwork; });
    platform::Screens::setKeptAcrossVisits(kName);
}

frmNetwork::frmNetwork(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Ostravel"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(kWidth, kHeight);
    // Without tracking, Qt reports mouse moves only while a button is held, and Form_MouseMove
    // could not clear a hover highlight.
    setMouseTracking(true);

    ctlTitlebar_ = new ctlTitlebar(this);
    ctlTitlebar_->setObjectName(QStringLiteral("ctlTitlebar"));
    ctlTitlebar_->setGeometry(16, 10, kWidth - 32, 26);
    ctlTitlebar_->setCaptionFont(MakeFont(appfiles::FaceMedium, 14.25));
    ctlTitlebar_->setCaption(QStringLiteral("Network Game"));
    connect(ctlTitlebar_, &ctlTitlebar::QuitClick, this, &frmNetwork::ctlTitlebar_QuitClick);
    connect(ctlTitlebar_, &ctlTitlebar::MouseMove, this, &frmNetwork::Form_MouseMove);

    // Player panel.
    shpYourPic = new Shape(this);
    shpYourPic->setObjectName(QStringLiteral("shpYourPic"));
    shpYourPic->setGeometry(34, 54, 80, 120);
    shpYourPic->setBorderColor(kGrey);
    imgYourPic = new PictureBox(this);
    imgYourPic->setObjectName(QStringLiteral("imgYourPic"));
    imgYourPic->setGeometry(36, 56, 76, 116);
    imgYourPic->setCursor(Qt::PointingHandCursor);
    connect(imgYourPic, &PictureBox::Click, this, &frmNetwork::imgYourPic_Click);

    const quint32 head = 0xE0B070; // pale blue headers
    const quint32 value = 0xFFFFFF;
    Label(this, "lblNameHead", QStringLiteral("Name:"), QRect(126, 56, 110, 16), head);
    lblName = Label(this, "lblName", QString(), QRect(126, 72, 112, 20), value, 15);
    lblName->setLabelFont(PlainFont(15, true));
    // The three arrays run in parallel: entry i gives the heading, the member to fill and the
    // object name of one row. Rows are 18 pixels apart, so the fourth one starts at y = 100 + 3 *
    // 18 = 154.
    const char* heads[] = {"Credits:", "Wins:", "Losses:", "Disconnects:"};
    SkinLabel** values[] = {&lblCredits, &lblWins, &lblLosses, &lblDCs};
    const char* names[] = {"lblCredits", "lblWins", "lblLosses", "lblDCs"};
    for (int i = 0; i < 4; ++i) {
        const int y = 100 + i * 18;
        // The heading is named after its value, such as "lblCreditsHead". The temporary byte array
        // lives until the call ends, which keeps the pointer valid for Label.
        Label(this, (QByteArray(names[i]) + "Head").constData(), QLatin1String(heads[i]), QRect(126, y, 80, 16), head);
        *values[i] = Label(this, names[i], QString(), QRect(186, y, 52, 16), value, 13, Qt::AlignRight | Qt::AlignVCenter);
    }

    // Connection panel.
    lblConnectMode = Label(this, "lblConnectMode", QStringLiteral("Mode"), QRect(36, 196, 200, 16), head);
    cmdHost = Button(this, "cmdHost", QStringLiteral("host"), QRect(36, 214, 96, 28));
    cmdJoin = Button(this, "cmdJoin", QStringLiteral("connect"), QRect(140, 214, 98, 28));
    // The disabled one of the two mode buttons marks the chosen mode. Hosting is the starting
    // state, so this has to agree with IsHost and the greyed address box set in Form_Load.
    cmdHost->setEnabled(false);
    txtIP = new QLineEdit(this);
    txtIP->setObjectName(QStringLiteral("txtIP"));
    txtIP->setGeometry(36, 252, 202, 24);
    txtIP->setFont(PlainFont(14));
    txtIP->setMaxLength(64);
    cmdConnect = Button(this, "cmdConnect", QStringLiteral("host"), QRect(36, 284, 202, 30));
    lblPort = Label(this, "lblPort", QStringLiteral("Port"), QRect(36, 330, 200, 16), head);
    cmdPort = Button(this, "cmdPort", QStringLiteral("6000"), QRect(36, 348, 202, 28), QStringLiteral("panel"));
    lblDeviceIP = Label(this, "lblDeviceIP", QStringLiteral("Network Device/Your IP"), QRect(36, 392, 200, 16), head);
    cmdDeviceIP = Button(this, "cmdDeviceIP", QString(), QRect(36, 410, 202, 28));
    // The list lies over the panel from the mode buttons down to the device button (y 214 to 438)
    // and is shown only while an address is being picked.
    lstIPs = new QListWidget(this);
    lstIPs->setObjectName(QStringLiteral("lstIPs"));
    lstIPs->setGeometry(36, 214, 202, 224);
    lstIPs->setFont(PlainFont(14));
    lstIPs->setStyleSheet(QStringLiteral("QListWidget { background: #0b1830; color: #e8f4ff; border: 1px solid #00a9fb; }"
                                         "QListWidget::item:selected { background: #1d4f86; }"));
    lstIPs->hide();

    connect(cmdHost, &ctlButton::Click, this, &frmNetwork::cmdHost_Click);
    connect(cmdJoin, &ctlButton::Click, this, &frmNetwork::cmdJoin_Click);
    connect(cmdConnect, &ctlButton::Click, this, &frmNetwork::cmdConnect_Click);
    connect(cmdPort, &ctlButton::Click, this, &frmNetwork::cmdPort_Click);
    connect(cmdDeviceIP, &ctlButton::Click, this, &frmNetwork::cmdDeviceIP_Click);
    connect(txtIP, &QLineEdit::textChanged, this, &frmNetwork::txtIP_Change);
    // The signal passes the clicked item, but the slot takes no argument and reads the current row
    // itself, so a lambda stands between them.
    connect(lstIPs, &QListWidget::itemDoubleClicked, this, [this] { lstIPs_DblClick(); });

    // Chat and game controls.
    txtNetwork = new QPlainTextEdit(this);
    txtNetwork->setObjectName(QStringLiteral("txtNetwork"));
    txtNetwork->setReadOnly(true);
    // A log: nothing to undo, and no history growing with every line.
    txtNetwork->setUndoRedoEnabled(false);
    // A log to read and select from with the mouse; keys go to the boxes.
    txtNetwork->setFocusPolicy(Qt::NoFocus);
    txtNetwork->setGeometry(262, 54, 428, 360);
    txtNetwork->setFont(PlainFont(13));
    // The command list written in Form_Load lines up its columns with tabs and depends on this
    // distance.
    txtNetwork->setTabStopDistance(36);
    txtNetwork->setStyleSheet(QStringLiteral(
        "QPlainTextEdit { background: rgba(6, 14, 30, 215); color: #d6ecff; border: 1px solid #1f5f99;"
        " selection-background-color: #1d4f86; padding: 4px; }"));
    // Connected before Form_Load runs, so the first text already passes through txtNetwork_Change.
    // Any later change of the chat box does too, whichever method made it.
    connect(txtNetwork, &QPlainTextEdit::textChanged, this, &frmNetwork::txtNetwork_Change);
    txtSend = new QLineEdit(this);
    txtSend->setObjectName(QStringLiteral("txtSend"));
    txtSend->setGeometry(262, 420, 428, 26);
    txtSend->setFont(PlainFont(14));
    txtSend->setMaxLength(512);
    txtSend->setStyleSheet(QStringLiteral(
        "QLineEdit { background: #e9f1f8; color: #08121f; border: 1px solid #1f5f99; padding: 0 4px; }"
        "QLineEdit:disabled { background: #6b7480; }"));
    // Enter is turned into key code 13 so that it takes the same path as a caller passing key
    // codes. The code needs a variable because txtSend_KeyPress writes to it.
    connect(txtSend, &QLineEdit::returnPressed, this, [this] {
        int key = 13;
        txtSend_KeyPress(key);
    });
    cmdGameMode = Button(this, "cmdGameMode", QStringLiteral("normal match"), QRect(262, 460, 200, 32));
    cmdStart = Button(this, "cmdStart", QStringLiteral("start"), QRect(490, 460, 200, 32));
    // The property repeats cmdGameModeTag on the button itself; cmdGameMode_Click updates both
    // together.
    cmdGameMode->setProperty("Tag", cmdGameModeTag);
    cmdGameMode->hide();
    cmdStart->hide();
    connect(cmdGameMode, &ctlButton::Click, this, &frmNetwork::cmdGameMode_Click);
    connect(cmdStart, &ctlButton::Click, this, &frmNetwork::cmdStart_Click);

    tmrNetWait.setInterval(200);
    tmrShowStart.setInterval(2200);
    tmrShowStart.setSingleShot(true);
    connect(&tmrNetWait, &QTimer::timeout, this, &frmNetwork::tmrNetWait_Timer);
    connect(&tmrShowStart, &QTimer::timeout, this, &frmNetwork::tmrShowStart_Timer);

    // These boxes receive the mouse moves made over them, so the form sees those through its event
    // filter. For the chat the viewport is watched, because that is where a scrolling text box
    // gets its mouse events.
    for (QWidget* w : {static_cast<QWidget*>(txtIP), static_cast<QWidget*>(txtNetwork->viewport()),
                       static_cast<QWidget*>(txtSend)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // This has to come after the last Label call, since a label made later would not be found.
    // Labels nested inside other widgets are left out.
    for (SkinLabel* l : findChildren<SkinLabel*>(QString(), Qt::FindDirectChildrenOnly))
        connect(l, &SkinLabel::MouseMove, this, [this](qint16, qint16, float, float) { Form_MouseMove(); });

    // Kept last, because it writes to the widgets and relies on the connections made above.
    Form_Load();
}

frmNetwork::~frmNetwork() = default;

void frmNetwork::Form_Load()
{
    setWindowIcon(frmGlobals::instance()->windowIcon());
    shell::CentreOnScreen(this);
    RoundFormCorners(this, 32);
    ctlTitlebar_->frm = this;

    cmdDeviceIP->setCaption(TheLink()->tcpSock->LocalIP());
    txtIP->setText(Player ? Player->LastIP : QString());
    // A port outside the valid range (an old or damaged file) shows the default.
    const qint32 last = Player ? Player->LastPort : 6000;
    cmdPort->setCaption(QString::number(last >= 1 && last <= 65535 ? last : 6000));
    SetBoxBack(txtIP, kGrey);
    txtIP->setEnabled(false);

    IsHost = true;
    NetWagerLimit = -1;
    m_background = QPixmap::fromImage(frmResViewer::getPic(103));

    txtNetwork->setPlainText(QStringList{
        QStringLiteral("Network chat commands: "),
        QStringLiteral("/quit\t\t-\tQuit whole game"),
        QStringLiteral("/disconnect\t-\tDisconnect to Main Menu"),
        QString(),
        QStringLiteral("To minimize chances of a network related bug incident, try to play on a ") +
            QStringLiteral("stable (not necessary fast, just good flowing) connection and try not to") +
            QStringLiteral(" quit during a match (it *should* work...)"),
    }.join(u'\n'));
}

// The figures are read again here because the lobby can stay loaded through a match that changes
// them. A missing counter shows 0, and without a profile the old captions stay.
void frmNetwork::activate()
{
    if (Player) {
        lblName->setCaption(Player->Name);
        lblCredits->setCaption(QString::number(Player->Credits_MP ? Player->Credits_MP->Value : 0));
        lblWins->setCaption(QString::number(Player->Wins_MP ? Player->Wins_MP->Value : 0));
        lblLosses->setCaption(QString::number(Player->Losses_MP ? Player->Losses_MP->Value : 0));
        lblDCs->setCaption(QString::number(Player->Disconnects));
    }
    bool custom = false;
    // The flag starts false and is read only after GetPortrait has had the chance to set it; it
    // then picks the border colour.
    imgYourPic->setPicture(Fit(GetPortrait(-1, QString(), custom), imgYourPic->size()));
    shpYourPic->setBorderColor(custom ? kOwnPortrait : kGrey);
    // Refilled here because cmdConnect_Click compares the typed address with these rows, even if
    // the user never opens the list.
    ListDeviceIPs(lstIPs);

    if (TheLink()->Connected()) {
        // On a return with the link still up no new greeting is needed, so the delay before the
        // start controls is begun here instead of in netGreeting.
        tmrShowStart.start();
        // mid(1) drops the first character of the stats line, so that the prefix written here
        // takes its place.
        AddChat(QStringLiteral("[(You) ") + net::GetStatsLine().mid(1));
        net::SendStats();
    }
    NetForm = this;
    platform::Screens::unload(QStringLiteral("frmCards"));
    platform::Screens::unload(QStringLiteral("frmGame"));
    ScrollToEnd(txtNetwork);
    placeFocus();
}

void frmNetwork::placeFocus()
{
    // IsHost must already hold the new mode when this runs. If neither box is enabled, the focus
    // stays where it is.
    if (!IsHost && txtIP->isEnabled() && !TheLink()->Connected())
        txtIP->setFocus();
    else if (txtSend->isEnabled())
        txtSend->setFocus();
}

void frmNetwork::Form_Unload()
{
    TheLink()->NetReset();
    ReleaseGlobals();
}

int frmNetwork::port() const
{
    // The caption of cmdPort is where this class keeps the port; there is no separate field. Text
    // that is not a number from 1 to 65535 yields 6000, so callers can narrow the result to 16
    // bits without losing anything.
    bool ok = false;
    const int p = cmdPort->Caption().toInt(&ok);
    return ok && p >= 1 && p <= 65535 ? p : 6000;
}

void frmNetwork::EnableButtons(bool en)
{
    // Both mode buttons go on or off together here, so after turning them on a caller has to
    // disable the chosen mode's button again, as lstIPs_DblClick does.
    for (ctlButton* b : {cmdHost, cmdJoin, cmdPort, cmdDeviceIP, cmdConnect})
        b->setEnabled(en);
    txtIP->setEnabled(en);
    imgYourPic->setEnabled(en);
}

// ---------------------------------------------------------------- host, join

void frmNetwork::cmdHost_Click()
{
    cmdConnect->setCaption(QStringLiteral("host"));
    cmdJoin->setEnabled(true);
    txtIP->setEnabled(false);
    SetBoxBack(txtIP, kGrey);
    // An unfinished address typed in join mode may have left this button disabled. Hosting needs
    // no address, so it is turned on again.
    if (!cmdConnect->Enabled())
        cmdConnect->setEnabled(true);
    IsHost = true;
    placeFocus();
}

void frmNetwork::cmdJoin_Click()
{
    cmdConnect->setCaption(QStringLiteral("connect"));
    cmdHost->setEnabled(true);
    txtIP->setEnabled(true);
    SetBoxBack(txtIP, 0xFFFFFF);
    // Checks the address already in the box, because textChanged fires only when the text is
    // edited.
    txtIP_Change();
    // Set before placeFocus, which reads it to send the keyboard to the address box.
    IsHost = false;
    placeFocus();
}

void frmNetwork::txtIP_Change() { cmdConnect->setEnabled(IsValidIP(txtIP->text())); }

bool frmNetwork::IsValidIP(const QString& text)
{
    int dots = 0;
    // isDigit also accepts the digits of other scripts; the comparison with '9' leaves only 0 to
    // 9. Any other character, a space included, rejects the text at once.
    for (QChar c : text) {
        if (c == u'.')
            ++dots;
        else if (!c.isDigit() || c.unicode() > u'9')
            return false;
    }
    if (dots != 3 || text.isEmpty())
        return false;
    // A digit first and last, and a digit somewhere before each inner dot.
    const QStringList parts = text.split(u'.');
    return parts.size() == 4 && text.front().isDigit() && text.back().isDigit() && !parts[1].isEmpty() &&
           !parts[2].isEmpty() && !parts[3].isEmpty();
}

// ---------------------------------------------------------------- port

void frmNetwork::cmdPort_Click()
{
    // Asks again until the answer is a usable port or is empty.
    for (;;) {
        // Events go on while the dialog is open, so the lobby may be deleted or unloaded before it
        // returns. The guarded pointer is tested first, because no member may be touched once the
        // object is gone.
        QPointer<frmNetwork> self(this);
        const QString answer = platform::InputBox(
            QStringLiteral("Both players must use the same port number. Enter new port number (1 - 65535)"),
            QStringLiteral("Ostravel: Change Port"), cmdPort->Caption());
        if (!self || platform::Screens::isUnloaded(this))
            return;
        // An empty answer ends the prompt and keeps the old port.
        if (answer.isEmpty()) {
            cmdPort->setEnabled(true);
            return;
        }
        bool ok = false;
        // Parsed as a floating number, so "6e3" is accepted as 6000. Such parsing can also yield
        // infinity or NaN, which the isfinite test turns away before rounding.
        const double v = answer.trimmed().toDouble(&ok);
        if (ok && std::isfinite(v)) {
            // The range is tested after rounding: 6000.5 becomes 6000, 65535.4 becomes 65535 and
            // passes, while 0.5 becomes 0 and 65535.5 becomes 65536, and both are asked for again.
            const double whole = std::nearbyint(v); // halves to even
            if (whole >= 1 && whole <= 65535) {
                PlaySound(QStringLiteral("click"));
                cmdPort->setCaption(QString::number(int(whole)));
                cmdPort->setEnabled(true);
                return;
            }
        }
    }
}

// ---------------------------------------------------------------- own addresses

QString frmNetwork::IPToString(const std::array<quint8, 4>& addr)
{
    return QStringLiteral("%1.%2.%3.%4").arg(addr[0]).arg(addr[1]).arg(addr[2]).arg(addr[3]);
}

void frmNetwork::FillDeviceIPs(QListWidget* list, const QStringList& addresses)
{
    list->clear();
    // With no addresses at all the list stays empty, without even its header rows.
    if (addresses.isEmpty())
        return;
    int skipped = 0;
    for (const QString& a : addresses) {
        const quint32 v = QHostAddress(a).toIPv4Address();
        const QString text = IPToString({quint8(v >> 24), quint8(v >> 16), quint8(v >> 8), quint8(v)});
        if (text == QLatin1String("0.0.0.0") || text == QLatin1String("127.0.0.1")) {
            ++skipped;
            continue;
        }
        list->addItem(text);
    }
    // The headers go in last because the count is known only after the loop: four addresses with
    // one loopback among them show 3. They push the first address to row 2, which lstIPs_DblClick
    // relies on.
    list->insertItem(0, QStringLiteral("< %1 IP(s) detected >").arg(addresses.size() - skipped));
    list->insertItem(1, QStringLiteral("(double-click to select)"));
}

void frmNetwork::ListDeviceIPs(QListWidget* list) { FillDeviceIPs(list, platform::LocalIPv4Addresses()); }

int frmNetwork::FindListItem(QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            return i;
    return -1;
}

void frmNetwork::cmdDeviceIP_Click()
{
    // The controls under the list stay disabled until lstIPs_DblClick accepts an address. The list
    // is filled afresh, as the machine's addresses may have changed since the last visit.
    EnableButtons(false);
    ListDeviceIPs(lstIPs);
    lstIPs->show();
    lstIPs->raise();
    PlaySound(QStringLiteral("panel"));
}

void frmNetwork::lstIPs_DblClick()
{
    TheLink()->NetReset();
    const int row = lstIPs->currentRow();
    // Rows 0 and 1 are the headers, and currentRow is -1 when nothing is selected; in these cases
    // the list stays open for another choice.
    if (row < 2)
        return;
    TheLink()->tcpSock->Bind(quint16(port()), lstIPs->item(row)->text());
    // Read back from the socket, so the caption shows the address it reports and not merely the
    // row that was clicked.
    cmdDeviceIP->setCaption(TheLink()->tcpSock->LocalIP());
    lstIPs->hide();
    EnableButtons(true);
    // EnableButtons turned both mode buttons on; the one for the current mode goes off again.
    // While hosting that is cmdHost.
    cmdHost->setEnabled(!IsHost);
    cmdJoin->setEnabled(IsHost);
    placeFocus();
}

// ---------------------------------------------------------------- connect

void frmNetwork::cmdConnect_Click()
{
    const QString address = txtIP->text();
    // Only joining needs this check. Loopback is tested by itself because FillDeviceIPs leaves it
    // out of the list; the other addresses match by exact text.
    if (!IsHost && (address == QLatin1String("127.0.0.1") || FindListItem(lstIPs, address) != -1)) {
        platform::MsgBox(QStringLiteral("Error! This IP is being used on this computer!"), platform::Buttons::OK,
                         platform::Icon::Exclamation, QStringLiteral("Ostravel: Error"));
        return;
    }
    EnableButtons(false);
    net::Link* link = TheLink();
    link->NetReset();
    // Both ports get the same number, in line with the prompt that tells both players to use one
    // port, so the same setup serves listening and connecting.
    link->tcpSock->RemotePort = quint16(port());
    link->tcpSock->LocalPort = quint16(port());
    link->tcpSock->RemoteHost = address;
    if (IsHost) {
        link->tcpSock->Listen();
        // Stays set until netGreeting or ShowWaitingStopped clears it, so WaitingForPeer is true
        // only for a host nobody has reached yet.
        m_waiting = true;
        AddChat(QStringLiteral("[Hosting on port %1: waiting for a connection...]").arg(port()));
    } else {
        link->tcpSock->Connect();
    }
}

void frmNetwork::ShowWaitingStopped()
{
    m_waiting = false;
    AddChat(kStoppedWaiting);
}

// ---------------------------------------------------------------- after the greeting

void frmNetwork::tmrShowStart_Timer()
{
    tmrShowStart.stop();
    cmdStart->show();
    cmdStart->setEnabled(true);
    cmdGameMode->show();
    // Both sides see the mode, but only the host can press the button. The joining side's mode
    // follows through netToggleGameMode.
    cmdGameMode->setEnabled(IsHost);
}

void frmNetwork::cmdGameMode_Click()
{
    if (cmdGameModeTag == QLatin1String("1")) {
        cmdGameMode->setColor_Style(QStringLiteral("Q1"));
        cmdStart->setColor_Style(QStringLiteral("Q1"));
        cmdGameMode->setCaption(QStringLiteral("normal match"));
        cmdGameModeTag = QStringLiteral("0");
        AddChat(QStringLiteral("[Changed game mode to Normal match.]"));
    } else {
        cmdGameMode->setColor_Style(QStringLiteral("Q2_Menu"));
        cmdStart->setColor_Style(QStringLiteral("Q2_Menu"));
        cmdGameMode->setCaption(QStringLiteral("arcade match"));
        cmdGameModeTag = QStringLiteral("1");
        AddChat(QStringLiteral("[Changed game mode to Arcade match.]"));
    }
    cmdGameMode->setProperty("Tag", cmdGameModeTag);
    // The joining side runs this same method through netToggleGameMode; without the test it would
    // send the mode back to the host.
    if (IsHost) {
        cmdGameMode->setEnabled(true);
        cmdStart->setEnabled(true);
        // A readiness given for the old mode must not start the new one: the host's own wait ends
        // and the peer's signal is cleared, so start has to be pressed again.
        tmrNetWait.stop();
        OppReady = 0;
        // The tag is joined to the new value, so switching to arcade sends "[Mode]1".
        SendNet(QStringLiteral("[Mode]") + cmdGameModeTag);
    }
}

void frmNetwork::cmdStart_Click()
{
    // The trade is offered only at exactly 0 credits with a win to spend: 0 credits and 3 wins
    // become 10 credits and 2 wins. Refusing it does not stop the player from getting ready.
    if (Player && Player->Credits_MP && Player->Wins_MP && Player->Credits_MP->Value == 0 &&
        Player->Wins_MP->Value >= 1) {
        QPointer<frmNetwork> self(this);
        const auto a = platform::MsgBox(QStringLiteral("Trade in 1 win for 10 credits?"), platform::Buttons::YesNo,
                                        platform::Icon::Information, QStringLiteral("Ostravel: No Credits"));
        if (!self || platform::Screens::isUnloaded(this))
            return;
        // The answer counts only if nothing changed the profile meanwhile.
        if (a == platform::Answer::Yes && Player && Player->Credits_MP->Value == 0 && Player->Wins_MP->Value >= 1) {
            Player->Credits_MP->Value = 10;
            Player->Wins_MP->Value -= 1;
        }
    }
    SendNet(QStringLiteral("[Chat][") + (Player ? Player->Name : QString()) + QStringLiteral(" is ready continue.]"));
    SendNet(QStringLiteral("[Play]"));
    AddChat(QStringLiteral("[You are ready to continue.]"));
    // The match is opened from the timer and not here, because the peer may press start later than
    // this side.
    tmrNetWait.start();
}

void frmNetwork::tmrNetWait_Timer()
{
    // While the peer is not ready the timer keeps running and asks again at its next tick.
    if (!TakeOppReady())
        return;
    // Stopped before the card screen opens, so that a later tick cannot open it a second time.
    tmrNetWait.stop();
    if (!Game)
        Game = std::make_shared<clsGame>();
    if (cmdGameModeTag == QLatin1String("1")) {
        Game->Mode = QStringLiteral("Network_Arcade");
        Game->InitArcadeCards();
        // Arcade play gets counters of its own, so credits, wins and losses counted through Game
        // do not reach the profile.
        Game->CreditsRef = std::make_shared<clsLong>(0);
        Game->WinsRef = std::make_shared<clsInteger>();
        Game->LossesRef = std::make_shared<clsInteger>();
        auto deck = std::make_shared<clsDeckArray>();
        // The match works on a deck object of its own, filled from the profile's arcade deck;
        // without one, the newly made deck is used as it is.
        if (Player && Player->ArcadeDeck)
            deck->CopyArray(*Player->ArcadeDeck);
        Game->DeckRef = deck;
        Game->MinWager = 0;
        Game->MaxWager = 0;
    } else if (Player) {
        // A normal match refers to the profile's own counters, deck and cards, so what it changes
        // through them is changed for the player.
        Game->Mode = QStringLiteral("Network");
        Game->CreditsRef = Player->Credits_MP;
        Game->WinsRef = Player->Wins_MP;
        Game->LossesRef = Player->Losses_MP;
        Game->DeckRef = Player->Deck_MP;
        Game->CardsRef = Player->Cards_MP;
        Game->MinWager = 0;
        // The player cannot stake more than they own: 25 credits give a limit of 25, and a missing
        // counter gives 0.
        Game->MaxWager = Player->Credits_MP ? Player->Credits_MP->Value : 0;
    }
    // The lobby hides only if the card screen did open; otherwise it stays in view.
    if (platform::Screens::open(QStringLiteral("frmCards")))
        hide();
}

// ---------------------------------------------------------------- the greeting

void frmNetwork::netGreeting()
{
    m_waiting = false;
    EnableButtons(false);
    tmrShowStart.start();
    // This replaces the earlier chat. As it is no append, txtNetwork_Change hands a mirror the
    // whole new text.
    txtNetwork->setPlainText(QStringLiteral("\n\n\n"));
    txtSend->clear();
    txtNetwork->setEnabled(true);
    txtSend->setEnabled(true);
    txtSend->setFocus();
}

QString frmNetwork::netRemoteHost() const { return TheLink()->tcpSock->RemoteHost; }

qint32 frmNetwork::netPort() const { return port(); }

void frmNetwork::netEnableStart() { cmdStart->setEnabled(true); }

void frmNetwork::netVersionFailed()
{
    // The timer is stopped as well as the button hidden, or its tick would bring the button back.
    tmrShowStart.stop();
    cmdStart->hide();
}

// ---------------------------------------------------------------- chat

void frmNetwork::txtSend_KeyPress(int& KeyAscii)
{
    // An empty box leaves KeyAscii as it was, so the caller can tell that the key was not used.
    if (KeyAscii != 13 || txtSend->text().isEmpty())
        return;
    KeyAscii = 0;
    const QString text = txtSend->text();
    // Commands must match the whole text, including case: "/Quit" or "/quit now" goes out as an
    // ordinary chat line.
    if (text == QLatin1String("/quit") || text == QLatin1String("/disconnect")) {
        // Leaving: a ready wait one tick from its end would open the card
        // screen over whatever comes next.
        tmrNetWait.stop();
        tmrShowStart.stop();
    }
    if (text == QLatin1String("/quit")) {
        SendQuit();
        PlaySound(QStringLiteral("losematch"));
        if (Game && Game->Wager != -1)
            SaveLoss();
        // A table behind the chat would play on, hidden, through the exit
        // sound: its pauses could sound or bring the lobby back.
        platform::Screens::unload(QStringLiteral("frmGame"));
        hide();
        shell::QuitAfterExitSound();
        return;
    }
    if (text == QLatin1String("/disconnect")) {
        SendQuit();
        if (Game && Game->Wager != -1)
            SaveLoss();
        hide();
        platform::Screens::open(QStringLiteral("frmMenu"));
        return;
    }
    const QString name = Player ? Player->Name : QString();
    // The peer gets the line with its tag, and the local chat shows the same text without it: "hi"
    // from a player named P1 is sent as "[Chat]P1: hi".
    SendNet(QStringLiteral("[Chat]") + name + QStringLiteral(": ") + text);
    AddChat(name + QStringLiteral(": ") + text);
    txtSend->clear();
}

void frmNetwork::AddChatLine(const QString& line)
{
    // appendPlainText emits textChanged before it returns, and txtNetwork_Change reads these
    // fields then. They must be set before the append and reset after it, or a later change would
    // be taken for this line.
    m_appending = true;
    m_appendMirrored = false;
    m_appendLine = line;
    txtNetwork->appendPlainText(line);
    m_appending = false;
    m_appendLine.clear();
    // Dropping the oldest line for every new one would lay the new first
    // line out again each time (a long line costs milliseconds): the oldest
    // go in batches. The mirror, holding the same lines, drops as many.
    if (txtNetwork->blockCount() > kMaxChatLines) {
        // At 1001 lines the oldest 101 go, leaving 900, and the next trim comes 101 lines later.
        // The flag tells txtNetwork_Change to shorten the mirror instead of copying the chat
        // again.
        m_trimming = true;
        DropOldestLines(txtNetwork, kChatLinesKept);
        m_trimming = false;
    }
}

void frmNetwork::DropOldestLines(QPlainTextEdit* box, int keep)
{
    const int drop = box->blockCount() - keep;
    if (drop <= 0)
        return;
    // A cursor of its own on the document leaves the box's visible cursor to the user.
    QTextCursor c(box->document());
    c.movePosition(QTextCursor::Start);
    // The selection runs from the start of the text to the start of the first line kept, so the
    // line breaks go too and no blank line remains on top.
    c.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, drop);
    c.removeSelectedText();
}

void frmNetwork::txtNetwork_Change()
{
    ScrollToEnd(txtNetwork);
    auto* mirror = qobject_cast<QPlainTextEdit*>(ChatMirror.data());
    if (!mirror || mirror == txtNetwork) {
        // Lines written now never reach that mirror: the next one copies all.
        m_mirrored = nullptr;
        return;
    }
    // The short ways below apply only to a mirror that already holds the whole chat.
    // DropOldestLines goes by the mirror's own line count, so a repeated signal finds nothing more
    // to drop.
    if (m_trimming && m_mirrored == mirror) {
        DropOldestLines(mirror, kChatLinesKept);
    } else if (m_appending && m_mirrored == mirror) {
        // Copying the whole chat for every line made a flood of long lines
        // stall the screens: the mirror gets the new line only.
        if (!m_appendMirrored) {
            // One append may raise textChanged more than once; the flag lets the line through to
            // the mirror a single time.
            mirror->appendPlainText(m_appendLine);
            m_appendMirrored = true;
        }
    } else {
        mirror->setUndoRedoEnabled(false);
        mirror->setPlainText(txtNetwork->toPlainText());
        m_mirrored = mirror;
        // A full copy made during an append already contains the new line. Noting that keeps a
        // further signal for the same append from adding it twice.
        m_appendMirrored = m_appending;
    }
    ScrollToEnd(mirror);
}

// ---------------------------------------------------------------- portrait, leaving

void frmNetwork::imgYourPic_Click()
{
    if (!imgYourPic->isEnabled())
        return;
    PlaySound(QStringLiteral("click"));
    // The lobby takes no input while frmPortraits::Open runs. It may be gone when that call
    // returns, so the guarded pointer decides whether its members can still be used.
    setEnabled(false);
    shpYourPic->setBorderColor(0x0000FF);
    QPointer<frmNetwork> self(this);
    frmPortraits::Open(this);
    if (!self)
        return;
    setEnabled(true);
    // Grey is only for the time being: activate() picks the border colour anew from the portrait
    // in use.
    shpYourPic->setBorderColor(kGrey);
    hide();
    PlaySound(QStringLiteral("panel"));
}

void frmNetwork::ctlTitlebar_QuitClick()
{
    if (TheLink()->Connected())
        SendQuit();
    else
        // Nobody is connected: stop listening, so no peer can reach the
        // screens that come next.
        TheLink()->NetReset();
    PlaySound(QStringLiteral("click"));
    hide();
    platform::Screens::open(QStringLiteral("frmMenu"));
}

void frmNetwork::Form_MouseMove()
{
    // A move that reaches the form, a label or a text box means the pointer is not on a button, so
    // the one still highlighted is put back to normal.
    if (HoverButton)
        HoverButton->unColor();
    ctlTitlebar_->unColorQuit();
}

void frmNetwork::mouseMoveEvent(QMouseEvent*) { Form_MouseMove(); }

bool frmNetwork::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseMove)
        Form_MouseMove();
    // The filter only watches: the event goes on to its widget, so selecting text and placing the
    // cursor still work.
    return QWidget::eventFilter(o, e);
}

void frmNetwork::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Without a picture the whole window is filled, so the plates are drawn on a defined
    // background either way.
    if (!m_background.isNull())
        p.drawPixmap(0, 0, m_background);
    else
        p.fillRect(rect(), QColor(8, 16, 32));
    // Soft plates behind the two panels.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 169, 251, 90), 1));
    p.setBrush(QColor(4, 10, 24, 150));
    // The half-pixel offsets centre the 1-pixel outline on whole pixels, which keeps it sharp
    // under antialiasing. The plates follow the panels' fixed positions and have to be moved along
    // with them.
    p.drawRoundedRect(QRectF(24.5, 46.5, 226, 138), 8, 8);
    p.drawRoundedRect(QRectF(24.5, 188.5, 226, 262), 8, 8);
}
