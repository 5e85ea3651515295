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
    std::vector<Cell> cells;
    int x = pad, y = pad + 40, rowH = 0;
    int lastGroup = -1;
    for (const Picture& p : pictures) {
        const int group = p.id / 100 == 2 ? 2 : (p.id >= 310 && p.id <= 399 ? 31 : p.id / 100);
        QImage img = frmResViewer::getPic(qint16(p.id));
        QSize s = img.isNull() ? QSize(60, 60) : img.size();
        if (group != lastGroup && lastGroup != -1) {
            x = pad;
            y += rowH + label + pad * 2;
            rowH = 0;
        }
        lastGroup = group;
        const int w = std::max(s.width(), 60);
        if (x + w > sheetWidth - pad) {
            x = pad;
            y += rowH + label + pad;
            rowH = 0;
        }
        cells.push_back({img, p.id, p.title, QRect(QPoint(x, y), s)});
        x += w + pad;
        rowH = std::max(rowH, s.height());
    }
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
                for (int yy = 0; yy < c.at.height(); yy += 8)
                    for (int xx = 0; xx < c.at.width(); xx += 8)
                        p.fillRect(QRect(c.at.x() + xx, c.at.y() + yy, 8, 8).intersected(c.at),
                                   ((xx + yy) / 8) % 2 ? QColor(90, 90, 90) : QColor(120, 120, 120));
            }
            p.drawImage(c.at.topLeft(), c.img);
        }
        p.setPen(QColor(220, 220, 220));
        p.drawText(QRect(c.at.x(), c.at.bottom() + 3, std::max(c.at.width(), 60), label),
                   Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("%1  %2x%3").arg(c.id).arg(c.img.width()).arg(c.img.height()));
    }
    return sheet;
}
