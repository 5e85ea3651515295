#pragma once
// The campaign ladder: the player's campaign statistics and the opponent
// tiles. A tile opened by ten wins against the one before and affordable by
// the campaign credits starts a match through the card screen; "view deck"
// edits the side deck there. Built anew on every visit.
#include "shell/ctlOpponent.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <vector>

class SkinLabel;
class ctlButton;
class ctlTitlebar;

class frmCampaign : public QWidget {
    Q_OBJECT
public:
    explicit frmCampaign(QWidget* parent = nullptr);
    ~frmCampaign() override;

    ctlTitlebar* ctlTitlebar_ = nullptr; // "ctlTitlebar"
    ctlButton* cmdDeck = nullptr;
    std::vector<ctlOpponent*> ctlOpp;        // tiles 0..6
    std::vector<QPointer<SkinLabel>> cmdOpp; // click areas 0..6; empty where not made
    SkinLabel* lblName = nullptr;
    SkinLabel* lblPName = nullptr;
    SkinLabel* lblCredits = nullptr;
    SkinLabel* lblPCredits = nullptr;
    SkinLabel* lblWins = nullptr;
    SkinLabel* lblPWins = nullptr;
    SkinLabel* lblLosses = nullptr;
    SkinLabel* lblPLosses = nullptr;

    bool victoryLayout() const { return m_victory; }
    double hoverID() const { return m_hoverID; }
    ctlOpponent* hoverOpp() const { return m_hoverOpp; }

    static void registerScreen();

public slots:
    void activate(); // Form_Activate
    void Form_Unload();
    void ctlTitlebar_QuitClick();
    void cmdDeck_Click();
    void cmdDeck_MouseMove();
    void cmdOpp_Click(int i);
    void cmdOpp_MouseDown(int i);
    void cmdOpp_MouseMove(int i);
    void cmdOpp_MouseUp(int i);
    void Form_MouseMove();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Load();
    void makeClickArea(int i);
    quint32 hoverColour(int i) const;
    quint32 pressedColour(int i) const;
    bool leaveFor(const QString& screen);

    QPixmap m_background;
    QPointer<ctlOpponent> m_hoverOpp;
    double m_hoverID = 0;
    bool m_victory = false;
    bool m_leaving = false;
};
