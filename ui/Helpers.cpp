/*
 * Keeps a table from face names to real font families and does the arithmetic for window shapes
 * and positions. AddFont fills the table, and MakeFont and FontFamilyFor read it, so a font made
 * before its face is registered gets the bare name as family. The CentreHorizontal and
 * CentreVertical pair shares the rounding of CentredPosition.
 */
#include "ui/Helpers.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QFontDatabase>
#include <QPainterPath>
#include <QRawFont>
#include <QRegion>
#include <QWidget>
#include <cmath>
#include <map>

namespace {

struct Face {
    QString family;
    int weight = QFont::Normal;
};

std::map<QString, Face>& faces()
{
    static std::map<QString, Face> f;
    return f;
}

// Round half to even, as assignments of fractional positions did.
int roundHalfEven(double v) { return int(std::nearbyint(v)); }

} // namespace

void RoundFormCorners(QWidget* form, int r)
{
    if (!form)
        return;
    const int w = form->width();
    const int h = form->height();
    QPainterPath path;
    // Qt wants radii, so r is halved: 20 gives corners of radius 10. The mask fits the present
    // size and must be set again after a resize.
    path.addRoundedRect(QRectF(0, 0, w, h), r / 2.0, r / 2.0);
    form->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

bool AddFont(const QString& faceName, const QString& path)
{
    const QString upper = path.toUpper();
    if (!upper.endsWith(QLatin1String(".TTF")) && !upper.endsWith(QLatin1String(".FON")))
        return false;
    if (!QFileInfo(path).isFile())
        return false;
    // Tested before loading, so a repeated call does not load the file twice.
    if (faces().count(faceName))
        return false;
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0)
        return false;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
        return false;
    Face face;
    face.family = families.front();
    QRawFont raw(path, 12);
    if (raw.isValid()) {
        // The weight class of the file's OS/2 table (300 light, 500 medium).
        const QByteArray os2 = raw.fontTable("OS/2");
        if (os2.size() >= 6) {
            // The value is big-endian: bytes 0x01 0xF4 give 500. Without the uchar casts a signed
            // char would turn 0xF4 negative and spoil the sum.
            const int w = (uchar(os2[4]) << 8) | uchar(os2[5]);
            if (w >= 1 && w <= 1000)
                face.weight = w;
        }
        // The raw name is taken only if the font database lists it too, since setFamily looks
        // names up there.
        if (families.contains(raw.familyName()))
            face.family = raw.familyName();
    }
    // Stored last, so a failed attempt leaves no entry and can be repeated.
    faces()[faceName] = face;
    // Code that asks for the face by name still finds the family.
    QFont::insertSubstitution(faceName, face.family);
    return true;
}

QString FontFamilyFor(const QString& faceName)
{
    auto it = faces().find(faceName);
    return it == faces().end() ? QString() : it->second.family;
}

QFont MakeFont(const QString& faceName, double pointSize, bool bold, bool italic)
{
    QFont f;
    auto it = faces().find(faceName);
    if (it != faces().end()) {
        f.setFamily(it->second.family);
        // Bold replaces the file's own weight instead of adding to it.
        f.setWeight(bold ? QFont::Bold : QFont::Weight(it->second.weight));
    } else {
        f.setFamily(faceName);
        f.setBold(bold);
    }
    f.setItalic(italic);
    // 12 pt gives 16 px. The lower bound of 1 is there because Qt rejects a pixel size of 0.
    f.setPixelSize(std::max(1, int(std::lround(pointSize * 96.0 / 72.0))));
    return f;
}

int CentredPosition(int pos, int extent, int size, bool inner)
{
    // Position 100, extent 101 and size 40 give a middle of 150.5, rounded to 150, and a result of
    // 130; with inner set it is 50.5, 50 and 30.
    const double c = inner ? extent / 2.0 : pos + extent / 2.0;
    return roundHalfEven(roundHalfEven(c) - size / 2.0);
}

void CentreHorizontal(QWidget* control, QWidget* container, bool inner)
{
    if (!control || !container)
        return;
    control->move(CentredPosition(container->x(), container->width(), control->width(), inner), control->y());
}

void CentreVertical(QWidget* control, QWidget* container, bool inner)
{
    if (!control || !container)
        return;
    control->move(control->x(), CentredPosition(container->y(), container->height(), control->height(), inner));
}

void CentreOn(QWidget* control, QWidget* container, bool inner)
{
    CentreHorizontal(control, container, inner);
    CentreVertical(control, container, inner);
}

void CentreOnScreen(QWidget* w)
{
    if (!w)
        return;
    QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The area leaves out task bars and carries the screen's own origin, so the result also fits a
    // second monitor.
    const QRect area = screen->availableGeometry();
    w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
}
