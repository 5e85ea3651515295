#pragma once
// The main menu: the current player's statistics, the game modes, the
// options, the change of player and the end of the program. Loaded afresh
// on every visit; every way out but quitting unloads it.
#include <QWidget>
#include <functional>

class SkinLabel;
class ctlButton;
class ctlTitlebar;

class frmMenu : public QWidget {
    Q_OBJECT
public:
    explicit frmMenu(QWidget* parent = nullptr);
    ~frmMenu() override;

    ctlTitlebar* ctlTitlebar_ = nullptr; // "ctlTitlebar"
    ctlButton* cmdArcade = nullptr;
    ctlButton* cmdCampaign = nullptr;
    ctlButton* cmdNetwork = nullptr;
    ctlButton* cmdOptions = nullptr;
    ctlButton* cmdPlayer = nullptr;
    SkinLabel* lblArcadeDesc = nullptr;
    SkinLabel* lblArcadeHigh = nullptr;
    SkinLabel* lblCampaignDesc = nullptr;
    SkinLabel* lblSPStats = nullptr;
    SkinLabel* lblNetworkDesc = nullptr;
    SkinLabel* lblMPStats = nullptr;
    SkinLabel* lblOptionsDesc = nullptr;
    QWidget* LineSeparator = nullptr; // divides the modes from the options

    // Resets the link before a new lobby; set by the network layer.
    static void SetNetReset(std::function<void()> netReset);

public slots:
    void activate(); // Form_Activate
    void Form_Unload();

    void cmdArcade_Click();
    void cmdCampaign_Click();
    void cmdNetwork_Click();
    void cmdOptions_Click();
    void cmdPlayer_Click();
    void Form_KeyDown(int keyCode, int shift);
    void lblArcadeHigh_DblClick();
    void lblSPStats_DblClick();
    void lblMPStats_DblClick();
    void lblCampaignDesc_DblClick() { lblSPStats_DblClick(); }
    void lblNetworkDesc_DblClick() { lblMPStats_DblClick(); }
    void ctlTitlebar_QuitClick();
    void Form_MouseMove();
    void ctlTitlebar_MouseMove();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Form_Load();
    void DisableButtons();
    bool leave(); // unloads the menu; false when it was gone already
    QPixmap m_background;
};
