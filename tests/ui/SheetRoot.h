#pragma once
// The dark ground of the contact sheets the look tests write, so that every
// sheet shows its controls on the same colour.
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace kit {

inline void DarkSheetRoot(QWidget& root, int width, int height)
{
    root.setAutoFillBackground(true);
    QPalette pal = root.palette();
    pal.setColor(QPalette::Window, QColor(8, 9, 14));
    root.setPalette(pal);
    root.resize(width, height);
}

} // namespace kit
