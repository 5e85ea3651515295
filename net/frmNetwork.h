#pragma once
// The lobby: host or join, the port, this machine's addresses, the chat with
// the peer and its two commands, the game mode and the ready hand-shake that
// opens the card screen. Its send box is also the chat entry of the card
// screen and the game table, and its chat box the one the others mirror.
//
// The lobby stays loaded (hidden) while a match runs: opening it again
// (Screens::open) shows that same lobby and runs its activation, so the
// connection and the chat go on. Only unloading it first makes a new one
// (the main menu, a lost connection, the peer's quit).
#include "net/NetLobby.h"

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>

class ctlButton;
class ctlTitlebar;
class PictureBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class Shape;
class SkinLabel;

class frmNetwork : public QWidget, public net::NetLobby {
    Q_OBJECT
public:
    explicit frmNetwork(QWidget* parent = nullptr);
    ~frmNetwork() override;

    // Registers the lobby with the screen registry as "frmNetwork".
    static void registerScreen();

    ctlTitlebar* ctlTitlebar_ = nullptr; // "ctlTitlebar"
    PictureBox* imgYourPic = nullptr;
    Shape* shpYourPic = nullptr;
    SkinLabel* lblName = nullptr;
    SkinLabel* lblCredits = nullptr;
    SkinLabel* lblWins = nullptr;
    SkinLabel* lblLosses = nullptr;
    SkinLabel* lblDCs = nullptr;
    SkinLabel* lblConnectMode = nullptr;
    ctlButton* cmdHost = nullptr;
    ctlButton* cmdJoin = nullptr;
    QLineEdit* txtIP = nullptr;
    ctlButton* cmdConnect = nullptr;
    SkinLabel* lblPort = nullptr;
    ctlButton* cmdPort = nullptr;
    SkinLabel* lblDeviceIP = nullptr;
    ctlButton* cmdDeviceIP = nullptr;
    QListWidget* lstIPs = nullptr;
    ctlButton* cmdGameMode = nullptr;
    ctlButton* cmdStart = nullptr;
    QPlainTextEdit* txtNetwork = nullptr;
    QLineEdit* txtSend = nullptr;
    QTimer tmrNetWait;   // 200 ms: waits for the peer's ready signal
    QTimer tmrShowStart; // 2200 ms, once: shows Start and the mode button

    // The game mode: "0" normal match, "1" arcade match.
    QString cmdGameModeTag = QStringLiteral("0");

    // Host, join, port, address and connect buttons, the address box and
    // the portrait.
    void EnableButtons(bool en = true);

    // ---- address helpers ------------------------------------------------
    // Fills list with two header rows and every IPv4 address of this
    // machine but 0.0.0.0 and 127.0.0.1.
    static void ListDeviceIPs(QListWidget* list);
    // The same rows made from a given address list.
    static void FillDeviceIPs(QListWidget* list, const QStringList& addresses);
    // Four address bytes, in memory order, as dotted decimal text.
    static QString IPToString(const std::array<quint8, 4>& addr);
    // A digit, anything, a dot ... a digit: only digits and exactly three
    // dots; the numbers are not range-checked.
    static bool IsValidIP(const QString& text);
    // The first row equal to text, -1 when none.
    static int FindListItem(QListWidget* list, const QString& text);

public slots:
    void activate(); // Form_Activate
    void Form_Unload();

    void cmdHost_Click();
    void cmdJoin_Click();
    void txtIP_Change();
    void cmdPort_Click();
    void cmdDeviceIP_Click();
    void lstIPs_DblClick();
    void cmdConnect_Click();
    void tmrShowStart_Timer();
    void cmdGameMode_Click();
    void cmdStart_Click();
    void tmrNetWait_Timer();
    void txtNetwork_Change();
    void imgYourPic_Click();
    void ctlTitlebar_QuitClick();
    void Form_MouseMove();

public:
    // ---- what the protocol does on the lobby -----------------------------
    void netGreeting() override;
    QString netRemoteHost() const override;
    qint32 netPort() const override;
    QString netGameMode() const override { return cmdGameModeTag; }
    void netToggleGameMode() override { cmdGameMode_Click(); }
    void netStopReadyWait() override { tmrNetWait.stop(); }
    bool netReadyWaitRunning() const override { return tmrNetWait.isActive(); }
    void netEnableStart() override;
    void netVersionFailed() override;

    // Enter (13) in the send box: chat line or command; KeyAscii becomes 0
    // when the lobby took the key.
    void txtSend_KeyPress(int& KeyAscii);

    // While hosting, before anyone connects, the chat says that the lobby
    // waits and on which port, and says so again when it stopped.
    static const QString kStoppedWaiting;
    bool WaitingForPeer() const { return m_waiting; }
    void ShowWaitingStopped();

    // The chat keeps its last lines only: past kMaxChatLines the oldest go
    // until kChatLinesKept are left. The mirror keeps the same lines.
    static constexpr int kMaxChatLines = 1000;
    static constexpr int kChatLinesKept = 900;
    // One line at the end of the chat. A mirror that already holds the chat
    // gets that line only, so a long chat costs no more per line than a
    // short one.
    void AddChatLine(const QString& line);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Form_Load();
    int port() const;
    // The keyboard goes where the next key belongs: the address box while
    // joining, else the send box (its commands work before a connection).
    void placeFocus();
    static void DropOldestLines(QPlainTextEdit* box, int keep);
    QPixmap m_background;
    bool m_waiting = false;

    // The mirror that holds the whole chat as it stands, if any.
    QPointer<QPlainTextEdit> m_mirrored;
    // While AddChatLine appends: the line, and whether the mirror has it.
    bool m_appending = false;
    bool m_trimming = false;
    bool m_appendMirrored = false;
    QString m_appendLine;
};
