#pragma once
// The start screen: checks the installation, loads what lives for the whole
// run, plays the title animation and hosts the choice, creation and unlocking
// of a player file. A loaded player opens the main menu.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;
class PictureBox;
class Shape;
class SkinLabel;
class ctlButton;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;

    // The load sequence. False when it ended the program.
    bool Form_Load();

    static constexpr int ExpectedDataFileSize = 2416640;
    static QString VersionText() { return QStringLiteral("1.2.4"); }
    static QString WebAddress();

    // Title and window.
    QWidget* frameBorder = nullptr;
    PictureBox* imgTitle = nullptr;
    std::vector<PictureBox*> imgFadeText; // (0, 1), never shown
    std::vector<PictureBox*> imgFadeLine; // (0, 1), never shown
    PictureBox* imgFadeText_Target = nullptr;
    PictureBox* imgFadeLine_Target = nullptr;
    QLabel* lblVersion = nullptr;
    SkinLabel* cmdMini = nullptr;
    SkinLabel* cmdQuit = nullptr;
    Shape* shpQuit = nullptr;
    QLabel* lblURL = nullptr;
    QTimer* tmrInitial = nullptr;
    QTimer* tmrPulse = nullptr;
    QTimer* tmrLoadWatch = nullptr;

    // Player selection and creation.
    QStringList lstFiles; // "*.vnt" of the players folder, in listing order
    QLabel* lblPlayerHeader = nullptr;
    QListWidget* lstPlayers = nullptr;
    QLabel* lblPINtitle = nullptr;
    QLineEdit* txtPIN = nullptr;
    ctlButton* cmdContinue = nullptr;
    ctlButton* cmdCreate = nullptr;
    QLabel* lblHeader = nullptr;
    QLabel* lblCreateInfo = nullptr;
    QLineEdit* txtPlayer = nullptr;
    ctlButton* cmdNewName = nullptr;
    QLineEdit* txtName = nullptr;
    QLabel* lblNewPIN = nullptr;
    QLineEdit* txtNewPIN = nullptr;
    QLabel* lblPINReveal = nullptr;
    ctlButton* cmdNewFile = nullptr;
    QPushButton* cmdNew2 = nullptr;

    int FadeIndex() const { return m_fadeIndex; }
    bool CardsLoaded() const { return m_cardsLoaded; }

public slots:
    void activate(); // Form_Activate
    void Form_Unload();

    void tmrInitial_Timer();
    void tmrPulse_Timer();
    void imgFadeText_Target_Click();
    void tmrLoadWatch_Timer();
    void cmdMini_Click();
    void cmdQuit_Click();
    void lblURL_Click();

    void RefreshPlayerList();
    void lstPlayers_Click();
    void txtPIN_Change();
    void cmdContinue_Click();
    void cmdCreate_Click();
    void txtPlayer_Change();
    void cmdNewName_Click();
    void txtName_Change();
    void txtName_LostFocus();
    void txtNewPIN_Change();
    void lblPINReveal_Click();
    void cmdNewFile_Click();
    void cmdNew2_Click();

protected:
    void paintEvent(QPaintEvent*) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool CheckRequiredFiles();
    void buildControls();
    void buildPlayerControls();
    void imgTitle_MouseDown();
    void frameBorder_MouseMove();
    void setQuitFill(quint32 bgr);
    void pinChange(QLineEdit* box, QString& last);
    void parkTitleTimers(bool park);
    void resumePulse();
    static bool OpenBrowser(const QString& url);

    int m_fadeIndex = 0;
    bool m_cardsLoaded = false;
    bool m_loaded = false;
    bool m_fixingText = false;
    bool m_parkedInitial = false;
    bool m_parkedPulse = false;
    bool m_pulseAfterFade = false; // tmrPulse rests while its fade runs
    QString m_lastPIN;
    QString m_lastNewPIN;
    QPoint m_dragOffset;
    bool m_dragging = false;
};
