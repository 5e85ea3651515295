#pragma once
// The game table: one match, the player against the computer (or, later,
// a remote player). The rules and the turn sequence live in the match model;
// this form shows them, paces them with real pauses, plays their sounds and
// turns mouse and keys into the player's actions.
//
// Both style panels are built (picQ1, picQ2), each with its own copy of the
// per-style controls, indexed by zI; only the panel of the player's style is
// shown, and every card, set mark and toggle is placed inside it (cardBox).
#include "match/GameMatch.h"
#include "match/MatchModel.h"
#include "match/NetTable.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <vector>

class ctlBust;
class ctlButton;
class ctlCard;
class ctlTitlebar;
class PictureBox;
class Shape;
class SkinLabel;
class QLineEdit;
class QPlainTextEdit;
class TablePanel;

class frmGame : public QWidget, public match::GameMatchView, public match::NetTable {
    Q_OBJECT
public:
    // Builds the table for the player's style and the game type (Form_Load).
    explicit frmGame(QWidget* parent = nullptr);
    ~frmGame() override;

    // Registers the table with the screen registry as "frmGame".
    static void registerScreen();

    // Starts the match: lights, starter, wager and title, first set
    // (Form_Activate). Called once by whoever shows the table.
    Q_INVOKABLE void activate();

    // ---- public state ---------------------------------------------------
    short zI = 0;
    std::uint8_t turn() const { return m_model.turn(); }
    bool youStart() const { return m_model.youStart(); }
    void setYouStart(bool v) { m_model.setYouStart(v); }
    match::MatchModel& model() { return m_model; }
    int turnDelay() const { return m_model.settings().turnDelay(); }
    int speedStep() const { return m_model.settings().speedStep(); }

    // ---- operations other screens and the protocol call ----------------
    void Reset() { m_model.Reset(); }
    void OppEndTurn() { m_model.OppEndTurn(); }
    void OppStand() { m_model.OppStand(); }
    void OppForfeit() { m_model.OppForfeit(); }
    void AI_EndTurn() { m_model.AI_EndTurn(); }
    void DeductDrawCard(int num) { m_model.DeductDrawCard(num); }
    // Greys (en false) or ungreys elements 1..n of a card array.
    static void DisableCards(const std::vector<QPointer<ctlCard>>& objArray, bool en);
    // The n-th card's left (axis 1) or top (axis 2) edge of a row.
    double GetCardPosition(int axis, int n, bool opp) const;

    // ---- handlers -------------------------------------------------------
    void tmrGame_Timer();
    void tmrAutoDialogs_Timer();
    void tmrNetWait_Timer();
    void cmdTurn_Click(int Index = 0);
    void cmdStand_Click(int Index = 0);
    void cmdForfeit_Click();
    void ctlTitlebar_QuitClick(int Index = 0);
    void ctlBust_BustClick(int Index = 0);
    void ctlYourDeck_DblClick(int Index);
    void ctlYourDeck_MouseDown(int Index, qint16 Button, qint16 Shift, float X, float Y);
    void ctlYourDeck_MouseMove(int Index, qint16 Button, qint16 Shift, float X, float Y);
    void ctlYourDeck_MouseUp(int Index, qint16 Button, qint16 Shift, float X, float Y);
    void imgFlip_Click(int Index);
    void imgFlip2_Click(int Index);
    void imgFlip_MouseMove(int Index);
    void imgFlip2_MouseMove(int Index);
    void ResetFlipHover();
    void ResetFlip2Hover();
    void picQ1_MouseMove();
    void picQ2_MouseMove();
    void imgOppPic_Click();
    void imgYourPic_DblClick();
    void imgturnlight_DblClick();
    // The table's key handler: the key's virtual-key code and the shift
    // bits (1 Shift, 2 Ctrl, 4 Alt). Returns true when a binding acted.
    bool Form_KeyDown(int KeyCode, int Shift);

    void ShowFlipButtons();
    void placeFooters();
    void AddSetWin(bool opp);

    // ---- controls (pairs indexed by zI) -----------------------------------
    TablePanel* picQ1 = nullptr;
    TablePanel* picQ2 = nullptr;
    QWidget* cardBox = nullptr;
    std::array<::ctlTitlebar*, 2> ctlTitlebar {};
    std::array<ctlButton*, 2> cmdTurn {};
    std::array<ctlButton*, 2> cmdStand {};
    ctlButton* cmdForfeit = nullptr;
    Shape* shpForfeit = nullptr;
    std::array<::ctlBust*, 2> ctlBust {};
    std::array<SkinLabel*, 2> lblYourName {}, lblOppName {};
    std::array<SkinLabel*, 2> lblYourTotal {}, lblOppTotal {};
    std::array<SkinLabel*, 2> lblWager {};
    std::array<PictureBox*, 2> imgYourPic {}, imgOppPic {};
    std::array<Shape*, 2> shpYourPic {}, shpOppPic {};
    std::array<Shape*, 2> shpYourTotal {}, shpOppTotal {}; // the totals' frames
    std::array<PictureBox*, 2> imgturnlight {}, imgturnlight_R {};
    PictureBox* imgturnlight_on = nullptr;
    PictureBox* imgturnlight_R_on = nullptr;
    // Card arrays: element 0 is the invisible template.
    std::vector<QPointer<ctlCard>> ctlYourPlay, ctlOppPlay, ctlYourDeck, ctlOppDeck;
    std::vector<QPointer<PictureBox>> imgYourWins, imgOppWins, imgFlip, imgFlip2;
    PictureBox* imgFlip_On = nullptr;
    PictureBox* imgFlip2_On = nullptr;
    PictureBox* imgFlipFooter = nullptr;
    PictureBox* imgFlip2Footer = nullptr;
    QPlainTextEdit* txtNetwork = nullptr;
    QLineEdit* txtSend = nullptr;
    QTimer tmrGame;
    QTimer tmrAutoDialogs;
    QTimer tmrNetWait;
    QString tmrNetWaitTag = QStringLiteral("0");

    // The drop zone of style i: left, right, top, bottom.
    std::array<std::array<short, 4>, 2> dropZone {};
    bool dragging = false;

    // ---- MatchView ------------------------------------------------------
    void armTimer(bool on) override;
    bool pause(int ms) override;
    void sound(const char* name) override;
    void cardLaid(bool opp, int n) override;
    void rowRewritten(bool opp) override;
    void rowDisabled(bool opp) override;
    void tableCleared() override;
    void lights(bool yours, bool opps) override;
    void buttonsEnabled(bool en) override;
    void handEnabled(bool en) override;
    void handCardPlayed(bool opp, int slot) override;
    void handCardChanged(int slot) override;
    void markAdded(bool opp) override;
    void bannerText(const QString& text) override;
    void showBanner() override;
    void hideBanner() override;
    void forfeitLock() override;
    void netCard(const match::Card& drawn) override;
    void netHand(int slot, const match::Card& code) override;
    void netStand() override;
    void netTurn() override;
    void netForfeit() override;

    // ---- NetTable: the protocol's way in ---------------------------------
    const match::MatchModel& netMatch() const override { return m_model; }
    bool netPeerCard(QStringView code) override { return m_model.PeerCard(code); }
    bool netPeerHand(int slot, QStringView code) override { return m_model.PeerHand(slot, code); }
    bool netPeerStand() override { return m_model.PeerStand(); }
    bool netPeerEndTurn() override { return m_model.PeerEndTurn(); }
    bool netPeerForfeit() override { return m_model.PeerForfeit(); }
    void netSetYouStart(bool youStart) override { m_model.setYouStart(youStart); }
    void netReady() override;
    void netPeerBack() override;
    // Enter in the chat box: the text goes through the lobby's chat entry.
    void txtSend_KeyPress(int KeyAscii);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;
    // What the panel leaves of the window (the strip under it, the gaps
    // around the chat boxes) in the table's own colours.
    void paintEvent(QPaintEvent* e) override;

public slots:
    // Run by the screen registry when the table is unloaded.
    void Form_Unload();

private:
    void Form_Load();
    void buildPanel(int z);
    void DealHands();
    void InitDropZones();
    bool isNetworkMatch() const;
    // Network matches (frmGameNet.cpp): the chat boxes at load, the starter,
    // the first ready wait, the banner's button.
    void netLoad();
    void netChooseStarter();
    void netBeginMatch();
    void netBannerClick();
    // A line for the network peer. Network play plugs in here.
    void SendNet(const QString& line);
    void syncRow(bool opp);
    void setTotal(bool opp);
    void lightsLit();
    void leaveTable();
    void stopCardPulse();
    void stopLightFade();

    match::MatchModel m_model;
    QImage m_edgeRow; // the table's bottom row of pixels, painted under it
    QString m_mode;
    bool m_unloaded = false;
    // Our "[Play]" of this step has gone and no ready of the peer has
    // answered it yet.
    bool m_netReadyOut = false;
    short keyTable[4][6] {};
    int dragLeft = 0, dragTop = 0, dragX = 0, dragY = 0;
};
