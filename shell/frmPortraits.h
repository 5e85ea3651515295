#pragma once
// The portrait chooser: a grid of the portraits a player may pick, the
// selection, and the player's own picture when one overrides the built-in
// portrait. Opened from the options and the lobby; confirming hides it.
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <vector>

class PictureBox;
class Shape;
class SkinLabel;
class ctlButton;

class frmPortraits : public QWidget {
    Q_OBJECT
public:
    explicit frmPortraits(QWidget* parent = nullptr);
    ~frmPortraits() override;

    // The screen that opened the chooser. Its child named "imgYourPic" (a
    // PictureBox or a QLabel) shows the confirmed portrait.
    QPointer<QWidget> prevForm;

    // Sets prevForm, shows the chooser and runs its activation.
    static frmPortraits* Open(QWidget* prev);

    static constexpr int LastCell = 56;
    // The cell an arrow key leads to from cur (Qt::Key_Left/Right/Up/Down);
    // any other key keeps cur.
    static int KeyTarget(int cur, int qtKey);

    SkinLabel* lblSel = nullptr;
    PictureBox* imgSelected = nullptr;
    Shape* shpSelected = nullptr;
    SkinLabel* lblOverride = nullptr;
    PictureBox* imgOverride = nullptr;
    Shape* shpOverride = nullptr;
    QWidget* lineSep = nullptr;
    std::vector<PictureBox*> imgPortrait; // cells 0..56
    Shape* shpOutline = nullptr;
    ctlButton* cmdOK = nullptr;
    Shape* shpClose = nullptr;   // the frame's close box
    SkinLabel* cmdClose = nullptr;

    int SelectedCell() const;

public slots:
    void activate(); // Form_Activate
    void Form_Unload();
    void imgPortrait_Click(int k);
    void imgPortrait_DblClick();
    void cmdOK_Click();
    void imgOverride_Click();
    void Form_MouseMove();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void LoadPortraitGrid();
    void HighlightPortrait(QWidget* cell);
    void imgSelected_KeyDown(int qtKey);
    std::vector<QPixmap> m_full; // the cells' pictures at full size
};
