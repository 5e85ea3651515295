#include "Art.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

QImage plain(QSize size, QColor a, QColor b, const QString& label)
{
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.fillRect(img.rect(), g);
    p.setPen(QColor(255, 255, 255, 120));
    p.drawRect(img.rect().adjusted(0, 0, -1, -1));
    Q_UNUSED(label);
    return img;
}

} // namespace

std::vector<Picture> DrawAllPictures()
{
    std::vector<Picture> v;
    auto add = [&](int id, QSize s, QColor a, QColor b, const QString& t) { v.push_back({id, plain(s, a, b, t), t}); };
    add(101, {800, 600}, QColor(10, 20, 40), QColor(0, 0, 10), "menu");
    add(102, {800, 600}, QColor(10, 20, 40), QColor(0, 0, 10), "campaign");
    add(103, {800, 600}, QColor(10, 20, 40), QColor(0, 0, 10), "lobby");
    add(104, {800, 600}, QColor(10, 20, 40), QColor(0, 0, 10), "cards Q1");
    add(105, {800, 600}, QColor(10, 20, 40), QColor(0, 0, 10), "table Q1");
    add(106, {800, 600}, QColor(60, 50, 20), QColor(20, 15, 5), "cards Q2");
    add(107, {800, 600}, QColor(60, 50, 20), QColor(20, 15, 5), "table Q2");
    const QColor kinds[] = {QColor(20, 30, 90), QColor(30, 140, 60), QColor(30, 90, 200), QColor(200, 40, 40),
                            QColor(30, 90, 200), QColor(200, 40, 40), QColor(210, 170, 40)};
    for (int s = 0; s < 2; ++s)
        for (int k = 1; k <= 7; ++k)
            add(200 + 20 * s + k, s ? QSize(83, 102) : QSize(48, 64), kinds[k - 1], kinds[k - 1].darker(200), "card");
    for (int i : {1, 2, 3, 4, 5, 7})
        add(300 + i, {100, 154}, QColor::fromHsv(i * 37 % 360, 120, 160), QColor(10, 10, 10), "portrait");
    for (int i = 10; i <= 65; ++i)
        add(300 + i, {100, 154}, QColor::fromHsv(i * 37 % 360, 120, 160), QColor(10, 10, 10), "portrait");
    add(400, {480, 200}, QColor(0, 0, 0), QColor(0, 60, 120), "title");
    for (int i = 401; i <= 404; ++i)
        add(i, {480, 60}, QColor(0, 0, 0), QColor(0, 60, 120), "fade");
    for (int i = 450; i <= 457; ++i)
        add(i, {40, 40}, QColor(60, 60, 60), QColor(20, 20, 20), "light");
    for (int i = 458; i <= 465; ++i)
        add(i, {14, 14}, QColor(60, 60, 60), QColor(20, 20, 20), "flip");
    add(466, {16, 16}, QColor(0, 169, 251), QColor(0, 60, 120), "set mark");
    add(467, {16, 16}, QColor(180, 180, 160), QColor(60, 60, 50), "set mark");
    return v;
}
