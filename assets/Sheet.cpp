/*
 * Lays the pictures out in rows on one image, in two passes. The first pass reads each picture
 * back through frmResViewer::getPic and records cells and headings without painting, because the
 * sheet height is known only after the last row is placed; the second pass paints from those
 * records. The data file must be loaded before the call, and the pictures should come in id order,
 * since a heading starts whenever the group changes.
 */
#include "Sheet.h"

#include "ui/frmResViewer.h"

#include <QPainter>

QImage DrawContactSheet(const std::vector<Picture>& pictures)
{
    // Row layout: pictures in id order, wrapped at a fixed width.
    const int sheetWidth = 1900;
    const int pad = 12;
    const int label = 18;
    struct Cell {
        QImage img;
        int id;
        QString title;
        QRect at;
    };
    struct Heading {
        QString text;
        int y;
    };
    std::vector<Cell> cells;
    std::vector<Heading> headings;
    const int headingH = 30;
    int x = pad, y = pad + 40, rowH = 0;
    int lastGroup = -1;
    // The upper bounds are tested in ascending order and each test relies on the ones before it:
    // 309 gives 3, 310 gives 4, and 450 or more gives 6. The result indexes groupNames, whose
    // entry 0 is a filler.
    auto groupOf = [](int id) {
        if (id < 200)
            return 1;
        if (id < 300)
            return 2;
        if (id < 310)
            return 3;
        if (id < 400)
            return 4;
        if (id < 450)
            return 5;
        return 6;
    };
    const char* groupNames[] = {"", "Backgrounds and panels", "Card faces: Q1 and Q2", "Campaign opponents and the default portrait",
                                "Portraits of the chooser", "Title pictures", "Table pieces: turn lights, toggles, footers, set marks"};
    for (const Picture& p : pictures) {
        const int group = groupOf(p.id);
        QImage img = frmResViewer::getPic(qint16(p.id));
        QSize s = img.isNull() ? QSize(60, 60) : img.size();
        if (group != lastGroup) {
            if (lastGroup != -1)
                y += rowH + label + pad * 2;
            x = pad;
            rowH = 0;
            headings.push_back({QString::fromLatin1(groupNames[group]), y});
            y += headingH;
        }
        lastGroup = group;
        // Narrow pictures still take up 74 pixels, the width their label gets below, so
        // neighbouring labels do not overlap.
        const int w = std::max(s.width(), 74);
        if (x + w > sheetWidth - pad) {
            x = pad;
            y += rowH + label + pad;
            rowH = 0;
        }
        cells.push_back({img, p.id, p.title, QRect(QPoint(x, y), s)});
        x += w + pad;
        rowH = std::max(rowH, s.height());
    }
    // The last row has not been added to y yet. With no pictures y is still 52, giving 52 + 0 + 18
    // + 12 = 82.
    const int height = y + rowH + label + pad;
    QImage sheet(sheetWidth, height, QImage::Format_RGB32);
    sheet.fill(QColor(0x2b, 0x2d, 0x31));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    QFont title;
    title.setPixelSize(22);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(230, 230, 230));
    p.drawText(QRect(pad, pad, sheetWidth, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("vntdata.dat: %1 pictures").arg(pictures.size()));
    QFont head;
    head.setPixelSize(16);
    head.setBold(true);
    p.setFont(head);
    for (const Heading& h : headings) {
        p.setPen(QColor(120, 200, 255));
        p.drawText(QRect(pad, h.y, sheetWidth, headingH - 8), Qt::AlignLeft | Qt::AlignVCenter, h.text);
        p.setPen(QColor(80, 90, 100));
        p.drawLine(pad, h.y + headingH - 5, sheetWidth - pad, h.y + headingH - 5);
    }
    QFont small;
    small.setPixelSize(12);
    p.setFont(small);
    for (const Cell& c : cells) {
        if (c.img.isNull()) {
            p.fillRect(c.at, QColor(200, 0, 0));
            p.setPen(Qt::white);
            p.drawText(c.at, Qt::AlignCenter, QStringLiteral("MISSING"));
        } else {
            // A checkerboard under pictures with transparency.
            if (c.img.hasAlphaChannel()) {
                // Tiles are cut to the cell: a picture 20 pixels wide gets columns at 0, 8 and 16,
                // the last one only 4 wide.
                for (int yy = 0; yy < c.at.height(); yy += 8)
                    for (int xx = 0; xx < c.at.width(); xx += 8)
                        p.fillRect(QRect(c.at.x() + xx, c.at.y() + yy, 8, 8).intersected(c.at),
                                   ((xx + yy) / 8) % 2 ? QColor(90, 90, 90) : QColor(120, 120, 120));
            }
            p.drawImage(c.at.topLeft(), c.img);
        }
        p.setPen(QColor(220, 220, 220));
        // A missing picture is labelled 0x0, since the size comes from the null image and not from
        // its 60x60 placeholder.
        QString text = QStringLiteral("%1  %2x%3").arg(c.id).arg(c.img.width()).arg(c.img.height());
        if (c.at.width() >= 200)
            text += QStringLiteral("  ") + c.title;
        p.drawText(QRect(c.at.x(), c.at.bottom() + 3, std::max(c.at.width(), 74), label), Qt::AlignLeft | Qt::AlignTop,
                   text);
    }
    return sheet;
}
