#pragma once
// The card screen: the wager before a match, the side-deck editor and the
// shop. The rules live in CardScreenModel; this form shows its state on the
// panel of the player's style (picQ1 or picQ2, controls indexed by zI),
// plays its sounds, asks its questions and opens the next screen.
#include "cards/CardScreenModel.h"
#include "cards/NetCardScreen.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <vector>

class ctlButton;
class ctlCard;
class ctlTitlebar;
class Shape;
class SkinLabel;
class QLineEdit;
class QPlainTextEdit;
class ctlWager;

// One style panel: its picture as background; mouse moves reported.
class CardsPanel : public QWidget {
    Q_OBJECT
public:
    explicit CardsPanel(QWidget* parent = nullptr) : QWidget(parent) {}
    void setPicture(const QImage& img);

signals:
    void MouseMove();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;

private:
    QImage m_picture;
};

class frmCards : public QWidget, public CardScreenView, public cards::NetCardScreen {
    Q_OBJECT
public:
    explicit frmCards(QWidget* parent = nullptr); // Form_Load
    ~frmCards() override;

    // Registers the screen with the registry as "frmCards".
    static void registerScreen();

    short zI = 0;
    CardScreenModel& model() { return m_model; }

    // ---- controls (pairs indexed by zI) -----------------------------------
    std::array<CardsPanel*, 2> picQ {};
    CardsPanel*& picQ1 = picQ[0];
    CardsPanel*& picQ2 = picQ[1];
    std::array<::ctlTitlebar*, 2> ctlTitlebar {};
    std::array<::ctlWager*, 2> ctlWager {};
    std::array<QWidget*, 2> frmeTrade {};
    std::array<ctlCard*, 2> ctlTrade {};
    std::array<ctlButton*, 2> cmdTrade {}, cmdContinue {}, cmdDeck {}, cmdBuy {}, cmdSell {};
    std::array<SkinLabel*, 2> lblSelectedCard {}, lblBuyorSell {}, lblCost {}, lblAmountHeader {}, lblAmount {};
    std::array<SkinLabel*, 2> lblCreditHeader {}, lblCredits {}, lblWagerHeader {}, lblWager {};
    // Headings over the grid and the deck (the deck's shows its count).
    std::array<SkinLabel*, 2> lblGridHeader {}, lblDeckHeader {};
    // The grid (ctlPlus, ctlMinus, ctlFlip, ctlSpecial) and the deck slots,
    // inside the active panel; [row-1][col-1] and [slot-1].
    std::array<std::array<ctlCard*, 6>, 4> CardGrid {};
    std::array<ctlCard*, 10> ctlDeck {};
    // While shopping, each grid card carries its price (Buy) or value (Sell).
    std::array<std::array<SkinLabel*, 6>, 4> lblPriceTag {};
    // Network play: the chat boxes (network game types only) and the ready
    // wait, which the network layer drives.
    QPlainTextEdit* txtNetwork = nullptr;
    QLineEdit* txtSend = nullptr;
    QTimer tmrNetWait;

    // ---- CardScreenView ---------------------------------------------------
    void refresh() override;
    void sound(const QString& name) override;
    bool askYesNo(const QString& text, const QString& title, bool exclamation) override;
    bool savePlayer() override;
    bool stillShowing() override;
    void openScreen(const QString& name) override;
    void reloadLater() override;

public slots:
    void activate(); // Form_Activate
    void Form_Unload();
    void LoadWagerValues();
    void ctlWager_WagerClick(int Index);
    void ctlWager_EndClick(int Index);
    void ctlWager_CreditsClick(int Index);
    void ctlWager_WagerInfoClick(int Index);
    void ctlTitlebar_QuitClick(int Index);
    bool Form_KeyDown(int keyCode);
    // Network play: the ready wait and the chat entry.
    void tmrNetWait_Timer();
    void txtSend_KeyPress(int KeyAscii);

public:
    // Plugs the network branches into the card screen's model.
    static void InstallNet();
    // ---- cards::NetCardScreen -------------------------------------------
    qint64 netOpenProposal() const override { return m_netProposal; }
    void netShowOffer(qint64 amount) override;
    void netCommitAccepted(qint64 amount) override;
    void netLeaveForLobby() override;
    // Our proposal now waiting for the peer (-1: none).
    qint64 m_netProposal = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildPanel(int z);
    void LoadDeck();
    void LoadCardGrid();
    void hoverReset(bool panel);
    void cardHover(ctlCard* card);
    void afterClick();

    CardScreenModel m_model;
    bool m_unloaded = false;
    const QEvent* m_lastKey = nullptr;
};
