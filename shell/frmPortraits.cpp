/*
 * Shows a grid of portraits, tracks the cell picked by mouse or keys and, on confirmation, writes
 * its portrait number into the player's profile. Open is the way in: it remembers the opener,
 * places and shows the window, then runs activate, which selects the player's current portrait.
 * Clicks and arrow keys both end in imgPortrait_Click, which keeps the picked cell's index in
 * imgSelected's Tag. cmdOK_Click turns that index into a portrait number through the grid cell's
 * own Tag and updates the opener's picture. Closing instead leaves the profile untouched.
 */
#include "shell/frmPortraits.h"

#include "data/Helpers.h"
#include "data/clsPlayer.h"
#include "platform/Screens.h"
#include "shell/Portraits.h"
#include "shell/Startup.h"
#include "ui/ControlEnv.h"
#include "ui/Helpers.h"
#include "ui/PictureBox.h"
#include "ui/Shape.h"
#include "ui/SkinLabel.h"
#include "ui/Sound.h"
#include "ui/ctlButton.h"
#include "ui/frmGlobals.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <QUrl>

namespace {
constexpr int kCellW = 50, kCellH = 77;
// Cell k sits in column k % 12 and row k / 12. Cell 13 is column 1, row 1, so its corner is at 168
// + 56 = 224 and 32 + 88 = 120.
constexpr int kX0 = 168, kY0 = 32;
constexpr int kStepX = 56, kStepY = 88;
constexpr int kColumns = 12;
// Twice a cell in both directions, so the preview keeps a cell's proportions although Fit ignores
// the aspect ratio.
constexpr int kBigW = 100, kBigH = 154;

QPixmap Fit(const QPixmap& p, int w, int h)
{
    // Cell 0 has a null picture, and Qt prints a warning when asked to scale one.
    if (p.isNull())
        return p;
    return p.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
} // namespace

frmPortraits::frmPortraits(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Ostravel"));
    // One frame, the game's own, as the screens have: no window manager's
    // frame around it.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    // Without tracking, Qt reports moves only while a button is held, and Form_MouseMove could not
    // undo the hover colours.
    setMouseTracking(true);

    lblSel = new SkinLabel(this);
    lblSel->setObjectName(QStringLiteral("lblSel"));
    lblSel->setForeColor(0xFBA900);
    lblSel->setLabelFont(MakeFont(appfiles::FaceMedium, 10));
    lblSel->setAutoSize(true);
    lblSel->setCaption(QStringLiteral("Selected:"));
    lblSel->move(24, 30);

    shpSelected = new Shape(this);
    shpSelected->setObjectName(QStringLiteral("shpSelected"));
    shpSelected->setBorderColor(0x808080);
    shpSelected->setBorderWidth(5);
    // The border is 5 wide, so the shape starts 5 further out and measures 110 by 164 around a
    // picture of 100 by 154.
    shpSelected->setGeometry(24 - 5, 54 - 5, kBigW + 10, kBigH + 10);
    imgSelected = new PictureBox(this);
    imgSelected->setObjectName(QStringLiteral("imgSelected"));
    imgSelected->setGeometry(24, 54, kBigW, kBigH);
    imgSelected->setFocusPolicy(Qt::StrongFocus);
    // Keys are read from this box's events in eventFilter, so it has to hold the focus, which
    // activate gives it.
    imgSelected->installEventFilter(this);
    // Here Tag is a cell index from 0 to LastCell, while in the grid cells Tag is a portrait
    // number. The two must not be mixed.
    imgSelected->Tag = QStringLiteral("0");

    lblOverride = new SkinLabel(this);
    lblOverride->setObjectName(QStringLiteral("lblOverride"));
    lblOverride->setForeColor(0x8CB21A);
    lblOverride->setLabelFont(MakeFont(appfiles::FaceMedium, 10));
    lblOverride->setAutoSize(true);
    lblOverride->setCaption(QStringLiteral("Override detected:"));
    lblOverride->move(24, 231);
    lblOverride->hide();
    shpOverride = new Shape(this);
    shpOverride->setObjectName(QStringLiteral("shpOverride"));
    shpOverride->setBorderColor(0x45590D);
    shpOverride->setBorderWidth(5);
    shpOverride->setGeometry(24 - 5, 255 - 5, kBigW + 10, kBigH + 10);
    shpOverride->hide();
    imgOverride = new PictureBox(this);
    imgOverride->setObjectName(QStringLiteral("imgOverride"));
    imgOverride->setGeometry(24, 255, kBigW, kBigH);
    imgOverride->setCursor(Qt::PointingHandCursor);
    imgOverride->setToolTip(QStringLiteral("Open the portraits folder"));
    imgOverride->hide();
    connect(imgOverride, &PictureBox::Click, this, &frmPortraits::imgOverride_Click);

    lineSep = new QWidget(this);
    lineSep->setObjectName(QStringLiteral("lineSep"));
    lineSep->setAutoFillBackground(true);
    QPalette pal = lineSep->palette();
    pal.setColor(QPalette::Window, ctlenv::Colour(0xFBA900));
    lineSep->setPalette(pal);
    lineSep->setGeometry(146, 24, 1, 440);

    shpOutline = new Shape(this);
    shpOutline->setObjectName(QStringLiteral("shpOutline"));
    shpOutline->setBorderColor(0x00FFFF);
    shpOutline->setBorderWidth(2);
    shpOutline->resize(kCellW + 4, kCellH + 4);

    cmdOK = new ctlButton(this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setCaptionFont(MakeFont(appfiles::FaceMedium, 11));
    cmdOK->setColor_Style(QStringLiteral("Q1"));
    cmdOK->setClick_Sound(QStringLiteral("click"));
    cmdOK->setCaption(QStringLiteral("ok"));
    cmdOK->setGeometry(24 - 5, 430, kBigW + 10, 28);
    connect(cmdOK, &ctlButton::Click, this, &frmPortraits::cmdOK_Click);

    setWindowIcon(frmGlobals::instance()->windowIcon());
    // Needs shpSelected, whose x gives the right margin, and fixes the window size that the close
    // box below reads through width().
    LoadPortraitGrid();
    shpOutline->lower();

    // The close box of the frame: the way back to the screen that opened it.
    shpClose = new Shape(this);
    shpClose->setObjectName(QStringLiteral("shpClose"));
    shpClose->setGeometry(width() - 26, 6, 16, 16);
    shpClose->setBorderColor(0xFBA900);
    shpClose->setFillOpaque(true);
    shpClose->setFillColor(128);
    cmdClose = new SkinLabel(this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setToolTip(QStringLiteral("Close"));
    cmdClose->setCursor(Qt::PointingHandCursor);
    // The label lies over the shape and takes the mouse, while the shape only shows the colour.
    cmdClose->setGeometry(shpClose->geometry());
    connect(cmdClose, &SkinLabel::MouseMove, this, [this](qint16, qint16, float, float) {
        if (shpClose->FillColor() != 255) {
            shpClose->setFillColor(255);
            shpClose->update();
        }
    });
    connect(cmdClose, &SkinLabel::Click, this, [this] { close(); });
}

frmPortraits::~frmPortraits() = default;

// prev may be null: the chooser is then centred on the screen. The result is null when the screen
// cannot be loaded.
frmPortraits* frmPortraits::Open(QWidget* prev)
{
    if (!platform::Screens::isRegistered(QStringLiteral("frmPortraits")))
        platform::Screens::registerFactory(QStringLiteral("frmPortraits"), [] { return new frmPortraits; });
    auto* f = platform::Screens::load<frmPortraits>(QStringLiteral("frmPortraits"));
    if (!f)
        return nullptr;
    f->prevForm = prev;
    // Over the screen that opened it, like the other screens; in the middle
    // of the screen when nothing did.
    if (prev && prev->isVisible()) {
        f->move(prev->frameGeometry().center() - QPoint(f->width() / 2, f->height() / 2));
        if (QScreen* s = prev->screen()) {
            const QRect area = s->availableGeometry();
            // right() is left + width - 1, hence the + 1. On an area from 0 to 1919 the 853 wide
            // window may start at 1067 at most. The inner qMax keeps the upper bound from falling
            // below the lower one when the window is larger than the area.
            f->move(qBound(area.left(), f->x(), qMax(area.left(), area.right() + 1 - f->width())),
                    qBound(area.top(), f->y(), qMax(area.top(), area.bottom() + 1 - f->height())));
        }
    } else {
        CentreOnScreen(f);
    }
    f->show();
    // Runs at each opening, so the selection comes from the profile again and not from an earlier
    // visit that was closed without confirming.
    f->activate();
    return f;
}

// Fills imgPortrait and m_full in step, since imgPortrait_Click uses one index for both.
void frmPortraits::LoadPortraitGrid()
{
    imgPortrait.clear();
    m_full.clear();
    for (int k = 0; k <= LastCell; ++k) {
        auto* cell = new PictureBox(this);
        cell->setObjectName(QStringLiteral("imgPortrait%1").arg(k));
        cell->setGeometry(kX0 + (k % kColumns) * kStepX, kY0 + (k / kColumns) * kStepY, kCellW, kCellH);
        cell->setCursor(Qt::PointingHandCursor);
        QPixmap full;
        if (k == 0) {
            // The default portrait is number 7. The other cells stand for k + 9, so cell 1 is
            // portrait 10 and cell 56 is portrait 65. activate does the reverse and must change
            // along with this.
            cell->Tag = QStringLiteral("7");
        } else {
            full = GetPortrait(qint16(k + 9), QStringLiteral("0"));
            cell->Tag = QString::number(k + 9);
        }
        cell->setPicture(Fit(full, kCellW, kCellH));
        // Kept at full size because the preview is twice as large as a cell and would blur if
        // scaled up from it.
        m_full.push_back(full);
        connect(cell, &PictureBox::Click, this, [this, k] { imgPortrait_Click(k); });
        connect(cell, &PictureBox::DblClick, this, &frmPortraits::imgPortrait_DblClick);
        imgPortrait.push_back(cell);
    }
    // Right margin after the twelfth column = left margin of the selection frame.
    QWidget* c11 = imgPortrait[11];
    setFixedSize(c11->x() + c11->width() + shpSelected->x(), 480);
}

int frmPortraits::SelectedCell() const { return imgSelected->Tag.toInt(); }

void frmPortraits::activate()
{
    const int portrait = Player ? Player->Portrait : 7;
    // Portrait 20 selects cell 11. Numbers 8 and 70 give -1 and 61, which lie outside the grid.
    int cell = portrait == 7 ? 0 : portrait - 9;
    // A stored index without a cell selects the default portrait.
    if (cell < 0 || cell > LastCell)
        cell = 0;
    imgPortrait_Click(cell);

    bool custom = false;
    const QPixmap own = GetPortrait(-1, QString(), custom);
    imgOverride->setPicture(Fit(own, kBigW, kBigH));
    imgOverride->setVisible(custom);
    shpOverride->setVisible(custom);
    lblOverride->setVisible(custom);

    cmdOK->setEnabled(true);
    shpOutline->lower();
    imgSelected->setFocus();
}

void frmPortraits::Form_Unload() { ReleaseGlobals(); }

// Mouse, keys and activate all change the selection here. An index outside the grid is ignored, so
// the Tag stays valid for the lookup in cmdOK_Click.
void frmPortraits::imgPortrait_Click(int k)
{
    if (k < 0 || k > LastCell)
        return;
    imgSelected->setPicture(Fit(m_full[std::size_t(k)], kBigW, kBigH));
    imgSelected->Tag = QString::number(k);
    HighlightPortrait(imgPortrait[std::size_t(k)]);
    // The word "default" is painted by the form behind this box, so the form must repaint the area
    // when the choice moves to or from cell 0.
    update(imgSelected->geometry());
}

void frmPortraits::HighlightPortrait(QWidget* cell)
{
    shpOutline->move(cell->x() - shpOutline->BorderWidth(), cell->y() - shpOutline->BorderWidth());
    // Below its siblings, the outline is covered by the cell except for its border.
    shpOutline->lower();
}

// Left and right run through all cells and wrap at the ends, so left from 0 gives 56. Up and down
// keep the column and wrap too.
int frmPortraits::KeyTarget(int cur, int qtKey)
{
    const int last = LastCell;
    switch (qtKey) {
    case Qt::Key_Left:
        return cur - 1 < 0 ? last : cur - 1;
    case Qt::Key_Right:
        return cur + 1 > last ? 0 : cur + 1;
    case Qt::Key_Up: {
        if (cur - 12 >= 0)
            return cur - 12;
        const int col = cur % 12;
        const int bottom = (last / 12) * 12;
        // The last row holds only cells 48 to 56. Up from 5 gives 53, but up from 10 would give
        // 58, so it lands one row higher, on 46.
        return bottom + col <= last ? bottom + col : bottom - 12 + col;
    }
    case Qt::Key_Down:
        // Past the end it returns to the top row in the same column: 46 + 12 is 58, so the result
        // is 10.
        return cur + 12 > last ? cur % 12 : cur + 12;
    default:
        return cur;
    }
}

void frmPortraits::imgSelected_KeyDown(int qtKey)
{
    if (qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter) {
        PlaySound(QStringLiteral("click"));
        cmdOK_Click();
        return;
    }
    imgPortrait_Click(KeyTarget(SelectedCell(), qtKey));
}

void frmPortraits::imgPortrait_DblClick()
{
    // No index is passed: this confirms the selected cell and relies on the click signal of the
    // same cell having come first.
    PlaySound(QStringLiteral("click"));
    cmdOK_Click();
}

void frmPortraits::cmdOK_Click()
{
    // From cell index to portrait number: cell 3 carries Tag 12.
    const qint16 index = qint16(imgPortrait[std::size_t(SelectedCell())]->Tag.toInt());
    if (Player)
        Player->Portrait = index;
    if (prevForm) {
        // A custom file of the player still takes precedence.
        const QPixmap pic = GetPortrait(index, QString());
        if (auto* box = prevForm->findChild<PictureBox*>(QStringLiteral("imgYourPic")))
            box->setPicture(Fit(pic, box->width(), box->height()));
        else if (auto* label = prevForm->findChild<QLabel*>(QStringLiteral("imgYourPic")))
            label->setPixmap(Fit(pic, label->width(), label->height()));
        prevForm->show();
    }
    // hide sends no close event, so closeEvent and its fallbacks do not run after a confirmation.
    hide();
}

void frmPortraits::closeEvent(QCloseEvent* e)
{
    // The close box is a way back, never a way out: the screen that opened
    // the chooser (hidden meanwhile) shows again with nothing changed.
    QWidget::closeEvent(e);
    if (!e->isAccepted())
        return;
    hide();
    // prevForm is a QPointer and turns null when the opener is destroyed; isUnloaded covers one
    // that still exists as an object.
    if (prevForm && !platform::Screens::isUnloaded(prevForm))
        prevForm->show();
    else if (Player)
        platform::Screens::open(QStringLiteral("frmMenu"));
    else
        platform::Screens::open(QStringLiteral("frmSplash"));
}

void frmPortraits::imgOverride_Click()
{
    // A local folder URL: nothing of it is ever run as a command.
    QDesktopServices::openUrl(QUrl::fromLocalFile(PortraitsPath));
}

void frmPortraits::Form_MouseMove()
{
    if (HoverButton)
        HoverButton->unColor();
    if (shpClose && shpClose->FillColor() != 128) {
        shpClose->setFillColor(128);
        shpClose->update();
    }
}

void frmPortraits::mouseMoveEvent(QMouseEvent*) { Form_MouseMove(); }

void frmPortraits::mousePressEvent(QMouseEvent* e)
{
    // Dragged by its background, as the screens are by their title bars.
    if (e->button() == Qt::LeftButton)
        if (QWindow* w = windowHandle())
            w->startSystemMove();
}

bool frmPortraits::eventFilter(QObject* o, QEvent* e)
{
    // Takes each key press on the preview, Tab included, so the keyboard cannot move the focus off
    // it.
    if (o == imgSelected && e->type() == QEvent::KeyPress) {
        imgSelected_KeyDown(static_cast<QKeyEvent*>(e)->key());
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void frmPortraits::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(8, 22, 44));
    g.setColorAt(1, QColor(2, 6, 16));
    p.fillRect(rect(), g);
    p.setPen(QPen(ctlenv::Colour(0xFBA900), 1));
    p.setBrush(Qt::NoBrush);
    // With a one pixel pen drawRect reaches one pixel beyond the rectangle at the right and
    // bottom, so without the -1 those two lines would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // The wells behind the cells.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    for (const PictureBox* c : imgPortrait)
        p.drawRect(c->geometry());
    p.fillRect(imgSelected->geometry(), QColor(0, 0, 0, 120));
    // Cell 0 has no picture of its own: it stands for the default portrait.
    QFont f = font();
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(ctlenv::Colour(0xFBA900));
    p.drawText(imgPortrait[0]->geometry(), Qt::AlignCenter, QStringLiteral("default"));
    if (imgSelected->Picture().isNull()) {
        f.setPixelSize(14);
        p.setFont(f);
        p.drawText(imgSelected->geometry(), Qt::AlignCenter, QStringLiteral("default"));
    }
}
