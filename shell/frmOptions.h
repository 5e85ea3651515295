#pragma once
// The options: display name, PIN, portrait, game and arcade options, sound
// muting and, in a panel of its own, the match key bindings. Edits live in
// the controls (the portrait in the profile, put back by CANCEL) until OK
// writes them all into the profile and the player file.
#include "shell/KeyPanel.h"
#include "shell/OptionValues.h"
#include "ui/ctlButton.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class PictureBox;
class Shape;
class SkinLabel;
class ctlButton;
class ctlTitlebar;

class frmOptions : public QWidget {
    Q_OBJECT
public:
    explicit frmOptions(QWidget* parent = nullptr);
    ~frmOptions() override;

    static void registerScreen();

    // ---- frmeOptions ------------------------------------------------------
    QWidget* frmeOptions = nullptr;
    ctlTitlebar* ctlTitlebar_ = nullptr; // "ctlTitlebar"
    QLineEdit* txtName = nullptr;
    QLineEdit* txtPIN = nullptr;
    SkinLabel* lblPINReveal = nullptr;
    PictureBox* imgYourPic = nullptr;
    Shape* shpYourPic = nullptr;
    QCheckBox* chkAutoTurn = nullptr;
    QCheckBox* chkAutoDialogs = nullptr;
    QCheckBox* chkPulse = nullptr;
    QCheckBox* chkKeys = nullptr;
    ctlButton* cmdKeys = nullptr;
    QCheckBox* chkMuteHighlight = nullptr;
    QCheckBox* chkMuteButtons = nullptr;
    QCheckBox* chkMuteCards = nullptr;
    QCheckBox* chkMuteEvents = nullptr;
    QComboBox* lstArcadeOpp = nullptr;
    QComboBox* lstArcadeAI = nullptr;
    SkinLabel* lblArcadeInfo = nullptr;
    std::array<QRadioButton*, 3> optTurnSystem {};
    QComboBox* lstSpeed = nullptr;
    QCheckBox* chkShowMini = nullptr;
    QComboBox* lstInterface = nullptr;
    QCheckBox* chkShowPortrait = nullptr;
    SkinLabel* lblPortOverride = nullptr;
    ctlButton* cmdOK = nullptr;
    ctlButton* cmdCancel = nullptr;

    // ---- frmeKeys -----------------------------------------------------------
    KeyPanel* frmeKeys = nullptr;
    ctlButton* cmdKeysTurn = nullptr;
    ctlButton* cmdKeysStand = nullptr;
    std::array<ctlButton*, 4> cmdKeysPlay {};
    std::array<ctlButton*, 4> cmdKeysFlip1 {};
    std::array<ctlButton*, 4> cmdKeysFlip2 {};
    ctlButton* cmdKeysDone = nullptr;
    PictureBox* imgKeysFlip1 = nullptr;
    PictureBox* imgKeysFlip2 = nullptr;
    QTimer tmrTest;

    // The key buttons in the panel's fill order (see options::KeyCells).
    std::array<ctlButton*, options::KeyCount> keyButtons() const;
    // The code a key button holds (its Tag), -1 for none.
    static qint16 KeyTag(const ctlButton* b);
    QString KeysCaption() const;
    // True while a capture waits for its key.
    bool capturing() const { return m_capture != nullptr; }
    qint16 pendingKey = -1;
    qint16 savedPortrait = options::DefaultPortrait;
    QString turnTag() const { return m_turnTag; }

public slots:
    void activate(); // Form_Activate
    void Form_Unload();

    void txtName_Change();
    void txtPIN_Change();
    void lblPINReveal_Click();
    void imgYourPic_Click();
    void chkKeys_Click();
    void optTurnSystem_Click(int index);
    void cmdOK_Click();
    void cmdCancel_Click();
    void ctlTitlebar_QuitClick();
    void frmeOptions_MouseMove();

    void cmdKeys_Click();
    void tmrTest_Timer();
    void cmdKeysDone_Click();
    void Form_KeyDown(int keyCode, int shift);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void paintEvent(QPaintEvent*) override;

private:
    void Form_Load();
    void buildOptions();
    void buildKeys();
    void fillKeys(const options::Values& v);
    void setKeyButton(ctlButton* b, qint16 code);
    void getKey(ctlButton* b);
    void endCapture(qint16 code);
    options::Values fromControls() const;
    void leaveToMenu();

    QPointer<ctlButton> m_capture;
    QWidget* m_shade = nullptr; // dims the options frame while the panel is open
    QString m_turnTag = QStringLiteral("2");
    QString m_lastPIN;
    bool m_fixing = false;
    bool m_leaving = false;
};
