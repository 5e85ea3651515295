#include "ui/DialogLook.h"

#include "data/clsPlayer.h"
#include "platform/Dialogs.h"
#include "ui/AppFiles.h"
#include "ui/Helpers.h"
#include "ui/SkinLabel.h"
#include "ui/ctlTitlebar.h"

#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>

namespace ui {
namespace {

struct Palette {
    quint32 strip;       // title strip outline, 0xBBGGRR
    const char* top;     // panel gradient
    const char* bottom;
    const char* edge;    // outlines
    const char* text;    // message and captions
    const char* hover;
    const char* press;
    const char* field;   // the input line
};

// Q1: azure on deep blue-black, yellow hover, red press. Q2: pale grey-green
// on dark bronze with olive-brown outlines, white hover.
constexpr Palette kQ1{0xFBA900, "#101b36", "#04070f", "#00a9fb", "#00a9fb", "#ffff00", "#ff0000", "#02050c"};
constexpr Palette kQ2{0x146A8A, "#2b1e0c", "#0e0904", "#8a6a14", "#b4b4a0", "#ffffff", "#b4b4a0", "#080503"};

QString Family(const QString& face)
{
    // The family is known once AddFont has registered the face; before that the box falls back to
    // sans-serif. Quotes keep a family name with spaces together.
    const QString f = FontFamilyFor(face);
    return f.isEmpty() ? QStringLiteral("sans-serif") : QStringLiteral("\"%1\"").arg(f);
}

const Palette& PaletteOf(const QString& style) { return style == u"Q2" ? kQ2 : kQ1; }

// Keeps the title strip along the top of its box.
class StripPlacer : public QObject {
public:
    StripPlacer(QDialog* box, ctlTitlebar* strip) : QObject(box), m_strip(strip) { box->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show)
            place(static_cast<QWidget*>(o));
        return false;
    }
    void place(QWidget* box)
    {
        m_strip->setGeometry(kStripMargin, kStripMargin, std::max(0, box->width() - 2 * kStripMargin), kStripHeight);
        m_strip->raise();
    }

private:
    ctlTitlebar* m_strip;
};

} // namespace

QString DialogStyleSheet(const QString& style)
{
    const Palette& p = PaletteOf(style);
    const QString light = Family(appfiles::FaceLight);
    const QString medium = Family(appfiles::FaceMedium);
    return QStringLiteral(
               "QDialog { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2);"
               " border: 1px solid %3; }"
               "QLabel { color: %4; background: transparent; font-family: %8; font-size: 15px; }"
               "QPushButton { color: %4; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2);"
               " border: 1px solid %3; border-radius: 4px; padding: 5px 18px; min-width: 70px;"
               " font-family: %9; font-size: 14px; }"
               "QPushButton:hover, QPushButton:focus { color: %5; border-color: %5; }"
               "QPushButton:pressed { color: %6; border-color: %6; }"
               "QLineEdit { color: %4; background: %7; border: 1px solid %3; border-radius: 3px; padding: 3px 5px;"
               " selection-background-color: %3; selection-color: %7; font-family: %9; font-size: 14px; }")
        .arg(QLatin1String(p.top), QLatin1String(p.bottom), QLatin1String(p.edge), QLatin1String(p.text),
             QLatin1String(p.hover), QLatin1String(p.press), QLatin1String(p.field), light, medium);
}

ctlTitlebar* DialogTitleStrip(QDialog* box)
{
    return box ? box->findChild<ctlTitlebar*>(QStringLiteral("ctlDialogTitle"), Qt::FindDirectChildrenOnly) : nullptr;
}

void DressDialog(QDialog* box)
{
    if (!box)
        return;
    const QString style = Player ? Player->Interface_Opt : QStringLiteral("Q1");
    box->setStyleSheet(DialogStyleSheet(style));

    // One frame, the game's own, as the screens have: no frame of the window
    // manager (with its minimise and maximise buttons) around the box, the
    // title in a strip of the box's own that drags it and closes it. Closing
    // gives the box's escape answer, as the manager's close button did.
    if (DialogTitleStrip(box))
        return;
    box->setWindowFlag(Qt::FramelessWindowHint, true);
    auto* strip = new ctlTitlebar(box);
    strip->setObjectName(QStringLiteral("ctlDialogTitle"));
    strip->setMinimisable(false);
    strip->setBorder_Color(PaletteOf(style).strip);
    strip->setCaptionFont(MakeFont(appfiles::FaceMedium, 11));
    strip->setCaption(box->windowTitle());
    strip->frm = box;
    QObject::connect(strip, &ctlTitlebar::QuitClick, box, &QWidget::close);
    auto* placer = new StripPlacer(box, strip);
    placer->place(box);

    // Room for the strip above the contents, and a box at least as wide as
    // the strip needs for the whole title. (An input box makes its layout
    // only when first asked for its size.)
    (void)box->sizeHint();
    if (QLayout* l = box->layout()) {
        QMargins m = l->contentsMargins();
        m.setTop(m.top() + kStripMargin + kStripHeight);
        l->setContentsMargins(m);
        const int wide = DialogWidthForTitle(strip) - m.left() - m.right();
        auto* spacer = new QSpacerItem(std::max(0, wide), 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        if (auto* grid = qobject_cast<QGridLayout*>(l))
            grid->addItem(spacer, grid->rowCount(), 0, 1, std::max(1, grid->columnCount()));
        else if (auto* line = qobject_cast<QBoxLayout*>(l))
            line->addSpacerItem(spacer);
        else
            l->addItem(spacer);
    }
}

int DialogWidthForTitle(const ctlTitlebar* strip)
{
    if (!strip)
        return 0;
    // Caption from its left place, a gap, the strip's end, the gap of 9
    // before the quit box, the quit box, the margins around the strip.
    const int caption = strip->lblTitlebar->x() + strip->lblTitlebar->width();
    return caption + 12 + 9 + strip->height() + 2 * kStripMargin;
}

void InstallDialogLook() { platform::Dialogs::setLook(&DressDialog); }

} // namespace ui
